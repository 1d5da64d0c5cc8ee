// The pages of one tutorial group.
#include "game/core/master/MasterTutorialCollection.h"

namespace game::Master {

std::vector<MasterTutorialCollection::Row> MasterTutorialCollection::GetByGroupId(std::string_view groupId) const {
    std::vector<Row> pages;
    for (const Row& row : masterList) {
        if (row->groupId == groupId) pages.push_back(row);
    }
    return pages;
}

}  // namespace game::Master
