// The tutorial page table, with the pages of one tutorial group.
#pragma once

#include "game/core/master/MasterElementCollection.h"
#include "game/core/master/MasterTutorial.h"

#include <string_view>
#include <vector>

namespace game::Master {

class MasterTutorialCollection : public MasterElementCollection<std::int32_t, MasterTutorial, MasterTutorialCollection> {
public:
    // A new list of the group's pages in table order (exact text comparison); may be empty.
    std::vector<Row> GetByGroupId(std::string_view groupId) const;
};

}  // namespace game::Master
