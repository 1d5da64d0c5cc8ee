// StageListItem: one row of the stage list: the stage's name, the hearts and coins of its
// last clear and a mark while it is not cleared. Only stages the player has reached show.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"

namespace game {

class StageListItem : public engine::Component {
public:
    engine::Handle<UIText> stageName;
    engine::Handle<UIText> heartNumValue;
    engine::Handle<UIText> coinNumValue;
    engine::Handle<engine::GameObject> newMark;
    engine::Handle<CustomButton> stageButton;

    // Fills the row from the stage table and the player's record of that stage (a stage
    // never seen gets a HIDE record). The row's object is active only when the stage has
    // been reached or is the current one; the mark shows on every stage not yet cleared.
    void Init(std::int32_t masterStageId);
    // The row's button action: asks for a new play of its stage (SceneRequests).
    void Push();

    std::int32_t MasterStageId() const { return masterStageId; }

    void Serialize(engine::Fields& fields) override;

private:
    std::int32_t masterStageId = 0;
};

}  // namespace game
