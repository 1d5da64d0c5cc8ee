// The engine's own component types, registered with the ComponentRegistry at start.
#pragma once

namespace engine {
class ComponentRegistry;
// Each engine module adds its components here (one line per type).
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
