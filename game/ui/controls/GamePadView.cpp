// Choosing the game pad's control group.
#include "game/ui/controls/GamePadView.h"

#include "engine/assets/Fields.h"
#include "game/core/DebugManager.h"

namespace game {

namespace {
// Shows one of three control groups according to the input type, and switches the button image
// separately. Start applies the type held by DebugManager, and SetInputType can be called again
// later to change it. All switching goes through this helper, which skips objects that are not
// there, so a pad may lack some groups.
void SetActive(const engine::Handle<engine::GameObject>& object, bool flag) {
    if (engine::GameObject* o = object.Get()) o->SetActive(flag);
}
}  // namespace

void GamePadView::Start() {
    UIView::Start();
    SetInputType(DebugManager::Instance().GameInputType);
}

void GamePadView::SetInputType(GameInputType type) {
    // Any other type leaves the groups as they are; without this check all three would be switched
    // off.
    if (type != GameInputType::Stick && type != GameInputType::Cross && type != GameInputType::OneButton) return;
    SetActive(stick, type == GameInputType::Stick);
    SetActive(crossKey, type == GameInputType::Cross);
    SetActive(oneButton, type == GameInputType::OneButton);
}

void GamePadView::ShowButton(bool flag) { SetActive(buttonImage, flag); }

void GamePadView::Serialize(engine::Fields& fields) {
    // The base view's fields are handled first, then the pad's own.
    UIView::Serialize(fields);
    fields.Field("stick", stick);
    fields.Field("crossKey", crossKey);
    fields.Field("oneButton", oneButton);
    fields.Field("buttonImage", buttonImage);
}

}  // namespace game
