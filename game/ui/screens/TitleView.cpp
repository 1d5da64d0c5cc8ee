// The title screen's texts and buttons.
#include "game/ui/screens/TitleView.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/routine/Routine.h"

namespace game {

namespace {
// Fills the title screen's texts and gives its three buttons their actions, skipping whatever is
// not set. Apart from that, a coroutine can load the title picture and put it into the image; it
// shares no state with Init, so neither depends on the other having run.
void Wire(CustomButton* button, std::function<void()> action) {
    if (button) button->SetClickAction(std::move(action));
}

// The handle is taken by value, so the coroutine holds its own copy across the wait. It is
// resolved only after the load, and an image that is gone by then is left out.
engine::Routine LoadTitlePicture(engine::Handle<engine::UIImage> image) {
    co_await engine::NextFrame();
    auto picture = engine::Resources::LoadPicture(TitleView::TITLE_PICTURE_KEY);
    if (!picture) {
        engine::Log::Error("The title picture {0} cannot be loaded", TitleView::TITLE_PICTURE_KEY);
        co_return;
    }
    if (engine::UIImage* target = image.Get()) target->picture = std::move(picture);
}
}  // namespace

void TitleView::Init(const std::string& stageName, std::function<void()> onPushPlay,
                     std::function<void()> onStgaeList, std::function<void()> onSettings) {
    if (UIText* text = stageNameText.Get()) text->text = stageName;
    Wire(playButton.Get(), std::move(onPushPlay));
    Wire(stageListButton.Get(), std::move(onStgaeList));
    Wire(settingsButton.Get(), std::move(onSettings));
    // An app version of 1.2.0 gives "ver1.2.0".
    if (UIText* text = versionText.Get()) text->text = engine::Log::Format("ver{0}", engine::DeviceInfo::Current().AppVersion());
}

// Returns before the picture is loaded, because the routine waits for the next frame first; the
// caller gets no sign of completion.
void TitleView::LoadTitleSpriteAsync() { StartRoutine(LoadTitlePicture(titleImage)); }

void TitleView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("stageListButton", stageListButton);
    fields.Field("playButton", playButton);
    fields.Field("versionText", versionText);
    fields.Field("titleImage", titleImage);
    fields.Field("stageNameText", stageNameText);
    fields.Field("settingsButton", settingsButton);
}

}  // namespace game
