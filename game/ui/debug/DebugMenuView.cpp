// Cycling the control scheme from the debug menu.
#include "game/ui/debug/DebugMenuView.h"

#include "engine/assets/Fields.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/DebugManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/ToastView.h"

namespace game {

// Shows the control scheme held by DebugManager and lets a button step through the schemes. The
// scheme itself is not stored here: Init and each push read it from the manager and pass it to
// SetGameInputType, which only rewrites the label. Init must run before the buttons do anything
// for this menu.
void DebugMenuView::Init(std::function<void()> onClose) {
    SetGameInputType(DebugManager::Instance().GameInputType);
    if (CustomButton* b = inputTypeButton.Get()) b->SetClickAction(BindAlive(this, &DebugMenuView::PushGameInputType));
    // An empty onClose is harmless, as ButtonAction returns early when it holds no function.
    if (CustomButton* b = closeButton.Get()) b->SetClickAction(std::move(onClose));
}

void DebugMenuView::PushGameInputType() {
    DebugManager& debug = DebugManager::Instance();
    // The scheme changes first, because the toast and the label below both read the new value.
    // Arriving at Cross, the toast says "StickController Cross" and the label "CrossButton".
    debug.CycleGameInputType();
    // During a stage this is the stage's toast screen; elsewhere a fresh, uninitialised one.
    if (ToastView* toast = UIViewManager::Instance().AddView<ToastView>("ToastView", true))
        toast->ShowMessage(TOAST_PREFIX + GameInputTypeName(debug.GameInputType), glm::vec4(1.0f));
    // Outside the toast's condition, so the label is updated even when no toast view is returned.
    SetGameInputType(debug.GameInputType);
}

void DebugMenuView::SetGameInputType(GameInputType type) {
    if (UIText* text = inputTypeText.Get()) text->text = GetGameInputType(type);
}

std::string DebugMenuView::GetGameInputType(GameInputType type) {
    switch (type) {
        case GameInputType::Stick: return "Stick";
        case GameInputType::Cross: return "CrossButton";
        case GameInputType::OneButton: return "OneButton";
        default: return "";
    }
}

std::string DebugMenuView::GameInputTypeName(GameInputType type) {
    switch (type) {
        case GameInputType::Stick: return "Stick";
        case GameInputType::Cross: return "Cross";
        case GameInputType::OneButton: return "OneButton";
        // An unlisted value still shows in the toast as its number, 7 as "7", where the label
        // would be empty.
        default: return std::to_string(static_cast<int>(type));
    }
}

void DebugMenuView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("closeButton", closeButton);
    fields.Field("inputTypeButton", inputTypeButton);
    fields.Field("inputTypeText", inputTypeText);
}

}  // namespace game
