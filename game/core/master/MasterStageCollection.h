// The stage table.
#pragma once

#include "game/core/master/MasterElementCollection.h"
#include "game/core/master/MasterStage.h"

namespace game::Master {

class MasterStageCollection : public MasterElementCollection<std::int32_t, MasterStage> {
public:
    // A new table filled from {"masterArray": [...]} text (see the generic LoadFromJson).
    static MasterStageCollection LoadFromJson(std::string_view text) {
        MasterStageCollection table;
        MasterElementCollection::LoadFromJson(table, text);
        return table;
    }
};

}  // namespace game::Master
