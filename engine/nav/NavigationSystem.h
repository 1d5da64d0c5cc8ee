// NavigationSystem: one world's navigation phase and the owner of its navigation meshes. It
// keeps the world's floors by scene, one mesh per scene with floors (baked when first needed
// after a change), its agents and the settings its meshes are baked with. Per frame: meshes
// whose floors changed are baked, agents off the mesh are placed, then every crowd steps by the
// frame's scaled time and the agents write their objects' transforms. A frame of zero scaled
// time does nothing.
//
// Each world owns its navigation (World::System), made when its first floor or agent awakes;
// floors and agents register with the world of their own object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class Component;
class NavMesh;
class NavMeshAgent;
class NavMeshFloor;
class Scene;

class NavigationSystem : public FrameSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    // The world's navigation, made (and put into the world's frame) on first use.
    static NavigationSystem& Of(World& world);
    // Floors and agents join their own world's navigation while enabled on an active object.
    static void Register(NavMeshFloor& floor);
    static void Unregister(NavMeshFloor& floor);
    static void Register(NavMeshAgent& agent);
    static void Unregister(NavMeshAgent& agent);

    // Bakes meshes whose floors changed and places agents that are off the mesh.
    static void EnsureReady(World& world);
    // The world's meshes, ready, in scene order.
    static std::vector<NavMesh*> Meshes(World& world);
    // The mesh baked for a scene, or null (no floors, or nothing walkable).
    static NavMesh* MeshOf(World& world, const Scene& scene);
    // One navigation step now (the frame calls it; so may benchmarks).
    static void Step(World& world, float deltaTime);
    // Counts navigation steps, so agents know when cached answers are stale.
    static int64_t StepCount(World& world);

    // The settings the world's meshes are baked with; a change counts from the next bake.
    static NavMeshBuildSettings& BuildSettings(World& world);
    // What the world's navigation holds now; 0 when the world has none.
    static size_t FloorCount(const World& world);
    static size_t AgentCount(const World& world);

    void OnNavigate(World& world) override;

    struct State;  // floors, meshes, agents, settings; defined and used in NavigationSystem.cpp

private:
    // The world's navigation, or that of the component's own world, when it has made one.
    static State* Find(const World& world);
    static State* Existing(const Component& component);

    std::unique_ptr<State> state;
};

}  // namespace engine
