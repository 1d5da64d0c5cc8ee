// Writes the screens registered at the end of a run as JSON (the --dump-ui option): names,
// whether shown, their texts and buttons with screen rectangles, for scripted checks.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/Json.h"

namespace app {

engine::Json DumpUi();
bool WriteUiDump(const std::string& path, std::string& error);
// The window point (origin top-left) at the centre of the first active UI object so named.
std::optional<glm::vec2> LocateUiObject(const std::string& name);

}  // namespace app
