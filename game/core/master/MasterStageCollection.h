// The stage table.
#pragma once

#include "game/core/master/MasterElementCollection.h"
#include "game/core/master/MasterStage.h"

namespace game::Master {

// Sets up the generic table with 32-bit ids and MasterStage rows, naming itself as TTable so that
// LoadFromJson can create and return this type.
class MasterStageCollection : public MasterElementCollection<std::int32_t, MasterStage, MasterStageCollection> {};

}  // namespace game::Master
