// The engine's own component types. Whoever makes a world that loads scene files (the app, the
// test world, benchmarks) registers them once; registering again replaces the same entries.
#pragma once

namespace engine {
// Each engine module adds its components to the list in EngineComponents.cpp (one line a type).
void RegisterEngineComponents();
}  // namespace engine
