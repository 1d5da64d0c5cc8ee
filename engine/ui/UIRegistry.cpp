// Reaching a world's UI registry.
#include "engine/ui/UIRegistry.h"

#include "engine/core/World.h"

namespace engine {

UIRegistry& UIRegistry::Of(World& world) { return world.System<UIRegistry>(); }

UIRegistry* UIRegistry::Find(const World& world) { return world.FindSystem<UIRegistry>(); }

}  // namespace engine
