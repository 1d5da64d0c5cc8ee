// Registration list of the engine's component types.
#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& /*registry*/) {
}

}  // namespace engine
