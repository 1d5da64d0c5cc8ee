// Filling a stage row and its visibility rules.
#include "game/ui/screens/StageListItem.h"

#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "game/core/ActionExtensions.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/ui/framework/SceneRequests.h"

namespace game {

// Fills one row from two sources, the stage table for the name and the player's record for hearts,
// coins and state, then decides whether the row shows at all. A press on the row goes the other
// way: Push packs the remembered stage id into new play data and hands it to the scene request.
void StageListItem::Init(std::int32_t id) {
    masterStageId = id;
    auto row = Master::MasterManager::Instance().Stage().Get(id);
    GamePlayerData& player = GameDataManager::Instance().PlayerData();
    const StagePlayData& record = player.GetStagePlayData(id);

    if (UIText* text = stageName.Get()) text->text = row ? row->stageName : std::string();
    if (UIText* text = heartNumValue.Get()) text->text = std::to_string(record.hearts);
    if (UIText* text = coinNumValue.Get()) text->text = std::to_string(record.coins);
    if (CustomButton* button = stageButton.Get()) button->SetClickAction(BindAlive(this, &StageListItem::Push));

    // The second test matters for a current stage whose record is still HIDE: without it the stage
    // to be played next would be missing from the list.
    GetGameObject().SetActive(record.state != StagePlayData::HIDE || id == player.GetCurrentMasterStageId());
    if (engine::GameObject* mark = newMark.Get()) mark->SetActive(record.state != StagePlayData::CLEAR);
}

// The list itself is left alone: the change destroys it.
void StageListItem::Push() {
    // Each press makes its own play data, so nothing carries over from an earlier play. The table
    // row is looked up again here because Init keeps only the id.
    auto stageData = std::make_shared<StageData>();
    stageData->masterStageId = masterStageId;
    stageData->masterStage = Master::MasterManager::Instance().Stage().Get(masterStageId);
    ActionExtensions::Call(SceneRequests::Instance().OnPlayStage, std::move(stageData));
}

void StageListItem::Serialize(engine::Fields& fields) {
    fields.Field("stageName", stageName);
    fields.Field("heartNumValue", heartNumValue);
    fields.Field("coinNumValue", coinNumValue);
    fields.Field("newMark", newMark);
    fields.Field("stageButton", stageButton);
    fields.Field("masterStageId", masterStageId);
}

}  // namespace game
