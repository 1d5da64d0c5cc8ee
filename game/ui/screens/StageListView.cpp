// Building the stage rows from the stage table.
#include "game/ui/screens/StageListView.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/master/MasterManager.h"

namespace game {

// Wires the close button and builds one row per stage by cloning a template held in the scene.
// BuildList first discards the old rows, then sorts the stage table, and fills, parents and places
// each clone in that order. The handles in itemList tie one build to the next, since they tell it
// which rows to destroy.
void StageListView::Init(std::function<void()> onPushClose) {
    if (CustomButton* button = closeButton.Get()) button->SetClickAction(std::move(onPushClose));
    BuildList();
}

void StageListView::BuildList() {
    engine::World* world = engine::World::Current();
    // This runs before the template check below, so a build that stops there leaves an empty list,
    // not outdated rows.
    for (const auto& item : itemList)
        if (StageListItem* row = item.Get()) world->Destroy(&row->GetGameObject());
    itemList.clear();

    StageListItem* prefab = itemPrefab.Get();
    engine::GameObject* parent = container.Get();
    if (!prefab || !parent) {
        engine::Log::Error("StageListView {0}: the row template or the container is not set", GetGameObject().name);
        return;
    }
    // The table's own list, sorted in place (ids never repeat, so the order is fully defined).
    auto& stages = Master::MasterManager::Instance().Stage().GetAll();
    // Descending by id: 1, 2, 3 becomes 3, 2, 1. Later readers of the table's list see this order
    // too.
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a->id > b->id; });

    engine::GameObject& templateObject = prefab->GetGameObject();
    // Clones are taken from an active template; each row's Init then decides whether its own
    // object stays active.
    templateObject.SetActive(true);
    for (const auto& stage : stages) {
        engine::GameObject* clone = world->Instantiate(templateObject);
        auto* row = clone ? clone->GetComponent<StageListItem>() : nullptr;
        if (!row) continue;
        row->Init(stage->id);
        itemList.emplace_back(row);
        engine::Transform& placement = clone->GetTransform();
        // Position and scale are set after the parent, so they replace whatever the change of
        // parent left in them.
        placement.SetParent(&parent->GetTransform(), true);
        placement.SetPosition(glm::vec3(0.0f));
        placement.SetLocalScale(glm::vec3(1.0f));
    }
    // Switched off again so the template does not appear as an extra row.
    templateObject.SetActive(false);
}

void StageListView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("closeButton", closeButton);
    fields.Field("itemPrefab", itemPrefab);
    fields.Field("container", container);
}

}  // namespace game
