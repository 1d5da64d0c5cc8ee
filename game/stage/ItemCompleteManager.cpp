// Counting the stage's items.
#include "game/stage/ItemCompleteManager.h"

#include "engine/core/GameObject.h"
#include "game/core/ActionExtensions.h"

namespace game {

void ItemCompleteManager::Awake() {
    completeItemList.clear();
    clearNum = 0;
    engine::Handle<ItemCompleteManager> self(this);
    for (Item* item : GetGameObject().GetComponentsInChildren<Item>()) {
        completeItemList.emplace_back(item);
        item->OnGet = [self] {
            if (ItemCompleteManager* manager = self.Get()) manager->GetItem();
        };
        ++clearNum;
    }
}

void ItemCompleteManager::GetItem() {
    ++currentNum;
    // Only the pick that reaches clearNum raises it: each item is picked once, and a manager
    // that counted no items never completes.
    if (currentNum == clearNum) ActionExtensions::Call(OnComplete);
}

}  // namespace game
