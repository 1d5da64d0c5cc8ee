// StageListView: every stage of the stage table, highest id first, one row each. The rows
// are rebuilt at every Init, so they show the records of that moment; the rows of the
// previous build are destroyed (gone at the end of the frame).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/screens/StageListItem.h"

namespace game {

class StageListView : public UIView {
public:
    engine::Handle<CustomButton> closeButton;
    engine::Handle<StageListItem> itemPrefab;  // the row template, inactive except while building
    engine::Handle<engine::GameObject> container;  // parent of the rows

    // Wires the close button, then rebuilds the rows.
    void Init(std::function<void()> onPushClose);
    void BuildList();

    const std::vector<engine::Handle<StageListItem>>& Items() const { return itemList; }

    void Serialize(engine::Fields& fields) override;

private:
    std::vector<engine::Handle<StageListItem>> itemList;  // the rows of the current build
};

}  // namespace game
