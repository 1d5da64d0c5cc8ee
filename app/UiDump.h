// Writes the screens registered at the end of a run as JSON (the --dump-ui option): names,
// whether shown, their texts and buttons with rectangles in window pixels from the top-left
// corner (the points --input taps use), for scripted checks.
#pragma once

#include <string>

#include "engine/core/Json.h"

namespace app {

engine::Json DumpUi();
// Whole or not at all; false with the file and the reason in error.
bool WriteUiDump(const std::string& path, std::string& error);

}  // namespace app
