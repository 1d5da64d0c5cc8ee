// The stage table as the game ships it (assets/MasterData/MasterStage.json, read by the game's
// own reader) and the road through it: stage 1, then each row's `next`. Tests that go over
// every stage take their stages from here, so a new row on the road is covered by them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/master/MasterStage.h"

namespace test {

const std::vector<std::shared_ptr<const game::Master::MasterStage>>& StageRows();
std::shared_ptr<const game::Master::MasterStage> StageRow(int id);
// Stage 1, then each row's `next`, until -1 (or a row that is missing or was met before).
std::vector<int> StageRoad();
// "2, 5, 9"
std::string ListOfIds(const std::vector<int>& ids);

}  // namespace test
