// UI dump and lookup of UI objects by name.
#include "app/UiDump.h"

#include "engine/core/FileOutput.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIViewManager.h"

namespace app {

namespace {
// [x, y, width, height] in window pixels from the top-left corner, as --input taps are given.
engine::Json RectJson(const engine::GameObject& object) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
    if (!rect) return nullptr;
    // The window shows the whole surface at its own size, so rectangles are scaled to it.
    const engine::Rect r = engine::Screen::ToWindowRect(rect->WorldRect());
    return engine::Json::array({r.x, r.y, r.width, r.height});
}
}  // namespace

engine::Json DumpUi() {
    engine::Canvas::UpdateAllLayouts();
    engine::Json screens = engine::Json::array();
    auto& views = game::UIViewManager::Instance();
    for (const std::string& name : views.ViewNames()) {
        game::UIView* view = views.GetView<game::UIView>(name);
        if (!view) continue;
        engine::GameObject& root = view->GetGameObject();
        engine::Json texts = engine::Json::array();
        for (auto* text : root.GetComponentsInChildren<engine::Text>())
            if (text->IsEnabled() && !text->text.empty()) texts.push_back(text->text);
        engine::Json buttons = engine::Json::array();
        for (auto* button : root.GetComponentsInChildren<engine::Button>())
            buttons.push_back({{"name", button->GetGameObject().name},
                               {"interactable", button->interactable},
                               {"rect", RectJson(button->GetGameObject())}});
        screens.push_back({{"name", name},
                           {"active", root.ActiveInHierarchy()},
                           {"shown", view->IsShow()},
                           {"texts", texts},
                           {"buttons", buttons}});
    }
    return {{"screen", {engine::Screen::WindowWidth(), engine::Screen::WindowHeight()}}, {"screens", screens}};
}

bool WriteUiDump(const std::string& path, std::string& error) {
    return engine::WriteFileAtomically(path, DumpUi().dump(2) + "\n", error);
}

}  // namespace app
