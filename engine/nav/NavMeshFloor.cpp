// Floor registration with the world's navigation.
#include "engine/nav/NavMeshFloor.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavMeshFloor::~NavMeshFloor() { NavigationSystem::Unregister(*this); }

// The world's navigation is made here, so it takes its place in the frame when first needed.
void NavMeshFloor::Awake() {
    if (World* world = GetWorld()) NavigationSystem::Of(*world);
}

void NavMeshFloor::OnEnable() { NavigationSystem::Register(*this); }
void NavMeshFloor::OnDisable() { NavigationSystem::Unregister(*this); }

}  // namespace engine
