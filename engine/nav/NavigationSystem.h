// NavigationSystem: the frame's navigation phase and the owner of the navigation meshes. Each
// world keeps its floors by scene, one mesh per scene with floors (baked when first needed
// after a change), and its agents. Per frame: meshes whose floors changed are baked, agents
// off the mesh are placed, then every crowd steps by the frame's scaled time and the agents
// write their objects' transforms. A frame of zero scaled time does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshFloor;
class Scene;

class NavigationSystem : public FrameSystem {
public:
    // Registers the system with the world once; later calls do nothing.
    static void Attach(World& world);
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

    // The settings every mesh is baked with.
    static NavMeshBuildSettings& BuildSettings();

    void OnNavigate(World& world) override;

private:
    static NavigationSystem& Instance();
};

}  // namespace engine
