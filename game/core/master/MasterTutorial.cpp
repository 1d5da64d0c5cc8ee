// Reading a tutorial page from its JSON object.
#include "game/core/master/MasterTutorial.h"

#include "game/core/JsonFields.h"

#include <utility>

namespace game::Master {

MasterTutorial::MasterTutorial(std::int32_t id, std::string groupId, std::string title, std::string desc,
                               std::string imagePath)
    : MasterElement(id),
      groupId(std::move(groupId)),
      title(std::move(title)),
      desc(std::move(desc)),
      imagePath(std::move(imagePath)) {}

void from_json(const nlohmann::ordered_json& json, MasterTutorial& row) {
    JsonFields::RequireObject(json, "tutorial row");
    JsonFields::RejectUnknownKeys(json, {"id", "groupId", "title", "desc", "imagePath"}, "tutorial row");
    ReadFields(json, row);
}

void ReadFields(const nlohmann::ordered_json& json, MasterTutorial& row) {
    JsonFields::RequireObject(json, "tutorial row");
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "groupId", row.groupId);
    JsonFields::Read(json, "title", row.title);
    JsonFields::Read(json, "desc", row.desc);
    JsonFields::Read(json, "imagePath", row.imagePath);
}

}  // namespace game::Master
