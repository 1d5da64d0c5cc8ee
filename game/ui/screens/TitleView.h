// TitleView: the title screen with the current stage's name, the play, stage-list and
// settings buttons and the app's version line.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"

namespace game {

class TitleView : public UIView {
public:
    // The picture that LoadTitleSpriteAsync puts into titleImage.
    static constexpr const char* TITLE_PICTURE_KEY = "UI/Sprites/Title";

    engine::Handle<CustomButton> stageListButton;
    engine::Handle<CustomButton> playButton;
    engine::Handle<UIText> versionText;
    engine::Handle<engine::UIImage> titleImage;
    engine::Handle<UIText> stageNameText;
    engine::Handle<CustomButton> settingsButton;

    // Called once per title visit, before the fade-in. Each button gets a new action.
    void Init(const std::string& stageName, std::function<void()> onPushPlay, std::function<void()> onStgaeList,
              std::function<void()> onSettings);
    // Loads the title picture in the next frame and shows it in titleImage; a missing picture
    // is logged as an error and leaves the image as it was. Nothing in the game calls it.
    void LoadTitleSpriteAsync();

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
