// Reading the shipped stage table once.
#include "tests/support/StageRoad.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "game/core/master/MasterStageCollection.h"

namespace test {

// Loads the stage table on the first call and answers every later question from that one copy.
// StageRow searches it by id, and StageRoad starts at stage 1 and asks StageRow for each following
// row.
const std::vector<std::shared_ptr<const game::Master::MasterStage>>& StageRows() {
    static const std::vector<std::shared_ptr<const game::Master::MasterStage>> ROWS = [] {
        std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + "/MasterData/MasterStage.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const std::optional<engine::Json> json = engine::ParseJson(text.str(), "MasterData/MasterStage.json", error);
        game::Master::MasterStageCollection table;
        if (json) table.ReadAsset(*json);
        return table.GetAll();
    }();
    return ROWS;
}

// Gives null for an id without a row, so callers check before using it.
std::shared_ptr<const game::Master::MasterStage> StageRow(int id) {
    for (const auto& row : StageRows())
        if (row->id == id) return row;
    return nullptr;
}

std::vector<int> StageRoad() {
    std::vector<int> road;
    // The order of the conditions matters: the row must be known to exist before the step reads
    // its `next`. The search through the road ends a circle: with 1 to 2, 2 to 5 and 5 back to 2,
    // the result is 1, 2, 5.
    for (int id = 1; id != -1 && StageRow(id) && std::find(road.begin(), road.end(), id) == road.end(); id = StageRow(id)->next)
        road.push_back(id);
    return road;
}

std::string ListOfIds(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

}  // namespace test
