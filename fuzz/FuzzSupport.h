// What every fuzz target sets up once: the log off (it would only slow the run down) and the
// player's files directory in a temporary folder, so nothing a target runs touches real data.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/save/LocalStoragePath.h"
#include "sdk/DesktopFilesDirectory.h"

namespace fuzz {

inline void QuietAndSandboxed() {
    engine::Log::SetEnabled(false);
    static std::string dir = [] {
        std::string pattern = "/tmp/railwalk-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(dir));
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace fuzz
