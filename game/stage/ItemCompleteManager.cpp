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
    // Every pick from clearNum on raises it. In play each counted item is picked once, so it
    // comes once, at the last one; a manager that counted no items has none to call this.
    if (currentNum >= clearNum) ActionExtensions::Call(OnComplete);
}

}  // namespace game
