// Arrow keys through the states.
#include "game/animation/Test.h"

#include "engine/assets/Fields.h"
#include "engine/input/InputSystem.h"

namespace game::VerySimpleAnimation {

namespace {
// The key went down in this frame's input, even if it went up again within the same frame.
bool KeyWentDown(const char* name) {
    const engine::InputDevice* keyboard = engine::InputSystem::Main().FindRealDevice("Keyboard");
    const engine::InputControl* key = keyboard ? keyboard->Find(name) : nullptr;
    return key && key->WasPressedThisFrame();
}
}  // namespace

void Test::Update() {
    AnimationListPlayer* target = player.Get();
    if (!target) return;
    if (KeyWentDown("rightArrow")) target->PlayNext();
    else if (KeyWentDown("leftArrow")) target->PlayPrev();
}

void Test::Serialize(engine::Fields& fields) { fields.Field("player", player); }

}  // namespace game::VerySimpleAnimation
