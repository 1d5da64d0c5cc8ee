// Floors, meshes and agents of each world, and the navigation step.
#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFloor.h"

namespace engine {

namespace {

// Keeps each world's floors grouped by scene, with one mesh per scene, and steps the agents over
// those meshes. Registering or removing a floor marks its scene dirty; the baking waits for
// EnsureReady, which Step and the mesh getters call first. Scenes own their meshes while agents
// hold plain pointers to them, so agents are detached before a mesh is replaced or dropped. Of
// makes the world's navigation when it is missing, whereas Find and Existing only look for it.
struct SceneNavigation {
    const Scene* scene = nullptr;
    std::vector<NavMeshFloor*> floors;
    std::unique_ptr<NavMesh> mesh;
    bool dirty = true;
};

}  // namespace

struct NavigationSystem::State {
    std::vector<SceneNavigation> scenes;  // in the order their first floor came
    std::vector<NavMeshAgent*> agents;    // registration order
    int64_t steps = 0;
    NavMeshBuildSettings settings;
};

namespace {

using WorldNavigation = NavigationSystem::State;

std::unique_ptr<NavMesh> Bake(const SceneNavigation& scene, const NavMeshBuildSettings& settings) {
    NavMeshGeometry geometry;
    for (NavMeshFloor* floor : scene.floors) {
        const MeshSource* source = floor->GetComponent<MeshSource>();
        if (!source) {
            Log::Warning("NavMeshFloor on '{0}' has no MeshFilter: it adds no floor", floor->GetGameObject().name);
            continue;
        }
        geometry.Add(source->Mesh(), floor->GetTransform().LocalToWorldMatrix());
    }
    // Returns quietly, since the builder would log an error for a scene whose floors merely add no
    // triangles.
    if (geometry.Empty()) return nullptr;
    return NavMeshBuilder::Build(geometry, settings);
}

}  // namespace

NavigationSystem::NavigationSystem() : state(std::make_unique<State>()) {}
// Defined here because the unique_ptr needs the complete State to delete it.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::Of(World& world) { return world.System<NavigationSystem>(); }

NavigationSystem::State* NavigationSystem::Find(const World& world) {
    const NavigationSystem* system = world.FindSystem<NavigationSystem>();
    return system ? system->state.get() : nullptr;
}

// Used when unregistering, which also happens in destructors: a component without a world, or a
// world without navigation, gives null and nothing is created.
NavigationSystem::State* NavigationSystem::Existing(const Component& component) {
    const World* world = component.GetWorld();
    return world ? Find(*world) : nullptr;
}

NavMeshBuildSettings& NavigationSystem::BuildSettings(World& world) { return Of(world).state->settings; }

size_t NavigationSystem::FloorCount(const World& world) {
    size_t count = 0;
    if (const WorldNavigation* nav = Find(world))
        for (const SceneNavigation& scene : nav->scenes) count += scene.floors.size();
    return count;
}

size_t NavigationSystem::AgentCount(const World& world) {
    const WorldNavigation* nav = Find(world);
    return nav ? nav->agents.size() : 0;
}

void NavigationSystem::Register(NavMeshFloor& floor) {
    World* world = floor.GetWorld();
    const Scene* scene = floor.GetGameObject().GetScene();
    if (!world || !scene) return;
    WorldNavigation& nav = *Of(*world).state;
    auto it = std::find_if(nav.scenes.begin(), nav.scenes.end(), [scene](const auto& s) { return s.scene == scene; });
    if (it == nav.scenes.end()) {
        nav.scenes.push_back(SceneNavigation{scene, {}, nullptr, true});
        it = nav.scenes.end() - 1;
    }
    // A floor is listed once however often it registers, so the single erase in Unregister is
    // enough.
    if (std::find(it->floors.begin(), it->floors.end(), &floor) == it->floors.end()) it->floors.push_back(&floor);
    it->dirty = true;
}

void NavigationSystem::Unregister(NavMeshFloor& floor) {
    WorldNavigation* found = Existing(floor);
    if (!found) return;
    WorldNavigation& nav = *found;
    // Searches by address through the scenes instead of asking the object for its scene, so a
    // floor is found where it was registered.
    for (size_t i = 0; i < nav.scenes.size(); ++i) {
        SceneNavigation& scene = nav.scenes[i];
        auto it = std::find(scene.floors.begin(), scene.floors.end(), &floor);
        if (it == scene.floors.end()) continue;
        scene.floors.erase(it);
        scene.dirty = true;
        // Other floors remain: the old mesh stays in use until the next EnsureReady bakes a new
        // one.
        if (!scene.floors.empty()) return;
        // The scene's last floor: its mesh goes now, its agents wait off the mesh.
        for (NavMeshAgent* agent : nav.agents)
            if (agent->mesh == scene.mesh.get()) agent->Detach();
        // Destroys the mesh, which is why the agents were detached first. Later scenes move down
        // one place, so the loop must not go on.
        nav.scenes.erase(nav.scenes.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Only lists the agent; the next EnsureReady places it.
void NavigationSystem::Register(NavMeshAgent& agent) {
    World* world = agent.GetWorld();
    if (!world) return;
    auto& agents = Of(*world).state->agents;
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    // Detached before it leaves the list, because the mesh changes here reach only listed agents.
    agent.Detach();
    if (WorldNavigation* nav = Existing(agent)) std::erase(nav->agents, &agent);
}

void NavigationSystem::EnsureReady(World& world) {
    WorldNavigation* nav = Find(world);
    if (!nav) return;
    for (SceneNavigation& scene : nav->scenes) {
        if (!scene.dirty) continue;
        for (NavMeshAgent* agent : nav->agents)
            if (scene.mesh && agent->mesh == scene.mesh.get()) agent->Detach();
        scene.mesh = Bake(scene, nav->settings);
        // Cleared even when the bake gave null, so a failed bake is not repeated every frame but
        // waits for the next floor change.
        scene.dirty = false;
    }
    for (NavMeshAgent* agent : nav->agents) {
        if (agent->mesh || agent->IsDestroyed()) continue;
        const Scene* own = agent->GetGameObject().GetScene();
        const glm::vec3 position = agent->GetTransform().Position();
        bool placed = false;
        // The first pass tries the mesh of the agent's own scene, the second the others in order.
        // With scenes A, B and C and an agent of B, that is B, then A, then C. The break leaves
        // only the inner loop; placed ends the outer one.
        for (int pass = 0; pass < 2 && !placed; ++pass)
            for (SceneNavigation& scene : nav->scenes)
                if (scene.mesh && (scene.scene == own) == (pass == 0) && agent->Place(*scene.mesh, position)) {
                    placed = true;
                    break;
                }
        // Placing is tried again on later calls, but the flag keeps the warning from coming back
        // each frame.
        if (!placed && !agent->warnedOffMesh) {
            agent->warnedOffMesh = true;
            Log::Warning("NavMeshAgent on '{0}' is not near a navigation mesh", agent->GetGameObject().name);
        }
    }
}

// The pointers are borrowed: a later bake of a scene, or the loss of its last floor, destroys its
// mesh.
std::vector<NavMesh*> NavigationSystem::Meshes(World& world) {
    EnsureReady(world);
    std::vector<NavMesh*> meshes;
    if (WorldNavigation* nav = Find(world))
        for (SceneNavigation& scene : nav->scenes)
            if (scene.mesh) meshes.push_back(scene.mesh.get());
    return meshes;
}

NavMesh* NavigationSystem::MeshOf(World& world, const Scene& scene) {
    EnsureReady(world);
    if (WorldNavigation* nav = Find(world))
        for (SceneNavigation& s : nav->scenes)
            if (s.scene == &scene) return s.mesh.get();
    return nullptr;
}

int64_t NavigationSystem::StepCount(World& world) {
    WorldNavigation* nav = Find(world);
    return nav ? nav->steps : 0;
}

void NavigationSystem::Step(World& world, float deltaTime) {
    // A paused frame leaves at once, so dirty scenes are not baked by it either.
    if (deltaTime <= 0.0f) return;
    // Comes first because it can replace meshes and place agents, and the loops below go by the
    // mesh each agent then has.
    EnsureReady(world);
    WorldNavigation* nav = Find(world);
    if (!nav) return;
    for (NavMeshAgent* agent : nav->agents)
        if (agent->mesh) agent->PreUpdate();
    for (SceneNavigation& scene : nav->scenes)
        if (scene.mesh) scene.mesh->Crowd().update(deltaTime, nullptr);
    // Raised after the crowds and before PostUpdate, so an answer cached under the earlier count
    // is already stale when the agents read their new state.
    ++nav->steps;
    for (NavMeshAgent* agent : nav->agents)
        if (agent->mesh) agent->PostUpdate(deltaTime);
}

void NavigationSystem::OnNavigate(World& world) { Step(world, Time::DeltaTime()); }

}  // namespace engine
