// The game's component types, registered with the engine's ComponentRegistry.
#pragma once

namespace game {
// Safe to call more than once.
void RegisterGameComponents();
}
