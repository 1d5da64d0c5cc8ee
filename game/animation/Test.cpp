// Arrow keys through the states.
#include "game/animation/Test.h"

#include "engine/assets/Fields.h"
#include "engine/input/InputSystem.h"

namespace game::VerySimpleAnimation {

namespace {
bool KeyDown(const char* name) {
    const engine::InputDevice* keyboard = engine::InputSystem::Main().FindRealDevice("Keyboard");
    const engine::InputControl* key = keyboard ? keyboard->Find(name) : nullptr;
    return key && key->IsPressed();
}
}  // namespace

void Test::Update() {
    const bool right = KeyDown("rightArrow");
    const bool left = KeyDown("leftArrow");
    const bool rightWentDown = right && !rightWasDown;
    const bool leftWentDown = left && !leftWasDown;
    rightWasDown = right;
    leftWasDown = left;
    AnimationListPlayer* target = player.Get();
    if (!target) return;
    if (rightWentDown) target->PlayNext();
    else if (leftWentDown) target->PlayPrev();
}

void Test::Serialize(engine::Fields& fields) { fields.Field("player", player); }

}  // namespace game::VerySimpleAnimation
