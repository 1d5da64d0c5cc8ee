// ItemCompleteManager: counts the pick-ups of an item-collection stage. When it is created it
// takes every active Item on its object and below (depth first), wires each one's OnGet to
// itself and sets clearNum to their number; every pick that leaves currentNum at clearNum or
// above raises OnComplete. Items inactive at that moment are neither counted nor wired.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/SingletonComponent.h"
#include "game/stage/Item.h"

namespace game {

class ItemCompleteManager : public SingletonComponent<ItemCompleteManager> {
public:
    std::function<void()> OnComplete;  // one handler

    int ClearNum() const { return clearNum; }
    int CurrentNum() const { return currentNum; }
    const std::vector<engine::Handle<Item>>& CompleteItemList() const { return completeItemList; }

    void GetItem();

    void Awake() override;

private:
    std::vector<engine::Handle<Item>> completeItemList;
    int clearNum = 0;
    int currentNum = 0;
};

}  // namespace game
