// TitleScene: loads the "Title" scene beside the boot scene and shows the title screen with
// the current stage's name; offers play, the stage list and the settings.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/scenes/BaseScene.h"

namespace game {

class TitleView;
class StageListView;
class SettingsView;

class TitleScene : public BaseScene {
public:
    static constexpr const char* TITLE_SCENE = "Title";

    std::string Name() const override { return "TitleScene"; }
    engine::Routine OnBeforeEnter() override;
    engine::Routine OnAfterExit() override;

    void PushStart();
    void PushStageList();
    void PushSettings();
    void CloseSettings();

    // The stage the title offers: the current one, or 1 when the stored id is below 2.
    static int CurrentStageId();

private:
    engine::Handle<TitleView> titleView;
    engine::Handle<StageListView> stageListView;
    engine::Handle<SettingsView> settingsView;
};

}  // namespace game
