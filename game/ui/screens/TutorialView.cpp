// Tutorial paging and closing.
#include "game/ui/screens/TutorialView.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/core/ActionExtensions.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/master/MasterManager.h"
#include "game/ui/framework/UIViewManager.h"

namespace game {

namespace {
// Pages through one tutorial group. Init fetches the group's rows and shows the first page, the
// next and previous buttons move curIndex, and each move goes through ShowPage to SetData, which
// refreshes the buttons, texts and picture together. Closing hides the screen and runs the
// caller's callback.
void SetButtonActive(const engine::Handle<CustomButton>& button, bool flag) {
    if (CustomButton* b = button.Get()) b->GetGameObject().SetActive(flag);
}
}  // namespace

void TutorialView::Awake() {
    UIView::Awake();
    Show(false);
}

void TutorialView::Init(const std::string& groupId, std::function<void()> close) {
    onClose = std::move(close);
    if (CustomButton* b = nextButton.Get()) b->SetClickAction(BindAlive(this, &TutorialView::OnPushNext));
    if (CustomButton* b = prevButton.Get()) b->SetClickAction(BindAlive(this, &TutorialView::OnPushPrev));
    if (CustomButton* b = closeButton.Get()) b->SetClickAction(BindAlive(this, &TutorialView::Close));
    Show(false);
    tutorialList = Master::MasterManager::Instance().Tutorial().GetByGroupId(groupId);
    if (!tutorialList.empty()) {
        curIndex = 0;
        ShowPage(curIndex);
        return;
    }
    engine::Log::Warning("Tutorial {0} has no pages; it is skipped", groupId);
    // A copy is run, as in Close, so the callback may replace onClose while it is running.
    auto callback = onClose;
    ActionExtensions::Call(callback);
    UIViewManager::Instance().RemoveView(this, true);
}

// Does not check idx, so callers must pass 0 to PageCount() - 1. Init calls it only with a filled
// list, and the paging methods clamp first.
void TutorialView::ShowPage(int idx) { SetData(idx, *tutorialList[static_cast<size_t>(idx)]); }

void TutorialView::SetData(int idx, const Master::MasterTutorial& page) {
    // With 3 pages, page 0 shows next only, page 1 previous and next, page 2 previous and close. A
    // single page shows close only.
    const int last = PageCount() - 1;
    SetButtonActive(prevButton, idx > 0);
    SetButtonActive(nextButton, idx < last);
    SetButtonActive(closeButton, idx == last);
    if (UIText* t = titleText.Get()) t->text = page.title;
    if (UIText* t = contentText.Get()) t->text = page.desc;
    engine::UIImage* picture = image.Get();
    if (!picture) return;
    std::string key = engine::Log::Format(PICTURE_PATH, page.imagePath);
    // Assigned even when the load fails, so the previous page's picture does not stay beside the
    // new text.
    picture->picture = engine::Resources::LoadPicture(key);
    if (!picture->picture) engine::Log::Warning("Tutorial picture {0} not found", key);
}

void TutorialView::OnPushNext() {
    // With no pages the clamp below would give -1, which ShowPage would use as an index.
    if (tutorialList.empty()) return;
    // On the last of 3 pages, min(3, 2) keeps the index at 2, so a further press shows the same
    // page again.
    curIndex = std::min(curIndex + 1, PageCount() - 1);
    ShowPage(curIndex);
}

void TutorialView::OnPushPrev() {
    if (tutorialList.empty()) return;
    curIndex = std::max(curIndex - 1, 0);
    ShowPage(curIndex);
}

// The callback is copied first: it may initialise this screen again and replace it.
void TutorialView::Close() {
    Show(false);
    auto callback = onClose;
    ActionExtensions::Call(callback);
}

void TutorialView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("nextButton", nextButton);
    fields.Field("prevButton", prevButton);
    fields.Field("closeButton", closeButton);
    fields.Field("titleText", titleText);
    fields.Field("contentText", contentText);
    fields.Field("image", image);
}

}  // namespace game
