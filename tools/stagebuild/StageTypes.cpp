// The stage types' names, made from the game's tables of names.
#include "tools/stagebuild/StageTypes.h"

#include <string>

namespace stagebuild {

namespace {

// Turns each of the game's name tables into a JSON object from name to number, built once and then
// shared, and looks names up by enum value; both directions rely on a name's place in its table
// being its enum value.
template <typename Names>
Json NamedValues(const Names& names) {
    Json out = Json::object();
    for (std::size_t i = 0; i < names.size(); ++i) out[std::string(names[i])] = static_cast<int>(i);
    return out;
}

}  // namespace

const Json& StageTypeNames() {
    static const Json NAMES = {{"ClearType", NamedValues(game::Master::CLEAR_TYPE_NAMES)},
                               {"TrainType", NamedValues(game::Master::TRAIN_TYPE_NAMES)}};
    return NAMES;
}

// A value past the end of the table makes at() throw std::out_of_range, not StageError.
std::string_view NameOf(ClearType type) { return game::Master::CLEAR_TYPE_NAMES.at(static_cast<std::size_t>(type)); }
std::string_view NameOf(TrainType type) { return game::Master::TRAIN_TYPE_NAMES.at(static_cast<std::size_t>(type)); }

}  // namespace stagebuild
