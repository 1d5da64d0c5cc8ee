// Floor registration with the world's navigation.
#include "engine/nav/NavMeshFloor.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavMeshFloor::~NavMeshFloor() { NavigationSystem::Unregister(*this); }

void NavMeshFloor::Awake() {
    if (World* world = World::Current()) NavigationSystem::Attach(*world);
}

void NavMeshFloor::OnEnable() { NavigationSystem::Register(*this); }
void NavMeshFloor::OnDisable() { NavigationSystem::Unregister(*this); }

}  // namespace engine
