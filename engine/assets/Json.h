// The JSON type of every data file: key order is kept as written.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
