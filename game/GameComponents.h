// The game's component types (and the engine's, which its scenes use too), registered with the
// engine's ComponentRegistry.
#pragma once

namespace game {
// Safe to call more than once.
void RegisterGameComponents();
}
