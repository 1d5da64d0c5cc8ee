// TutorialView: pages through the tutorial pages of one group (title, text, picture) with
// previous, next and close buttons; the close button shows on the last page only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "game/core/master/MasterTutorialCollection.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"

namespace game {

class TutorialView : public UIView {
public:
    static constexpr const char* PICTURE_PATH = "Tutorial/{0}";  // {0}: the page's imagePath

    engine::Handle<CustomButton> nextButton;
    engine::Handle<CustomButton> prevButton;
    engine::Handle<CustomButton> closeButton;
    engine::Handle<UIText> titleText;
    engine::Handle<UIText> contentText;
    engine::Handle<engine::UIImage> image;

    // Wires the buttons, hides the screen and shows the group's first page; the caller shows
    // the screen. A group without pages runs onClose before Init returns, and the screen
    // removes itself, so showing it afterwards shows nothing and the play is not held up.
    void Init(const std::string& groupId, std::function<void()> onClose);

    int CurrentIndex() const { return curIndex; }
    int PageCount() const { return static_cast<int>(tutorialList.size()); }

    // Creation step: the base's, then hidden.
    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    void SetData(int idx, const Master::MasterTutorial& page);
    void OnPushNext();
    void OnPushPrev();
    void Close();
    void ShowPage(int idx);

    std::function<void()> onClose;
    std::vector<Master::MasterTutorialCollection::Row> tutorialList;
    int curIndex = 0;
};

}  // namespace game
