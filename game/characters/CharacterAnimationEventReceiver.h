// CharacterAnimationEventReceiver: a component that clips' events may be addressed to on a
// character's model; it takes no part of its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CharacterAnimationEventReceiver : public engine::Component {};

}  // namespace game
