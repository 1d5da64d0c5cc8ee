// A tutorial page and its fields.
#include "game/core/master/MasterTutorial.h"

#include "engine/assets/Fields.h"

#include <utility>

namespace game::Master {

// Builds a tutorial page from given values, or fills one through Serialize, which ties each member
// to its table key. The constructor passes the id to the base and moves the strings in.
MasterTutorial::MasterTutorial(std::int32_t id, std::string groupId, std::string title, std::string desc,
                               std::string imagePath)
    : MasterElement(id),
      groupId(std::move(groupId)),
      title(std::move(title)),
      desc(std::move(desc)),
      imagePath(std::move(imagePath)) {}

// ReadAsset rejects unknown keys, so renaming a key here makes table assets that still use the old
// name fail to load.
void MasterTutorial::Serialize(engine::Fields& fields) {
    fields.Field("id", id);
    fields.Field("groupId", groupId);
    fields.Field("title", title);
    fields.Field("desc", desc);
    fields.Field("imagePath", imagePath);
}

}  // namespace game::Master
