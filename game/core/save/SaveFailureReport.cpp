// Failed saves said once per kind on stderr.
#include "game/core/save/SaveFailureReport.h"

#include "engine/core/Log.h"
#include "game/core/save/SaveError.h"

#include <cstdio>
#include <set>
#include <string>
#include <system_error>

namespace game::Save {

namespace {

std::set<std::string>& Said() {
    static std::set<std::string> said;
    return said;
}

// The record with the system's error when there is one (the message names a temporary file
// of a new name each time), else with the message.
std::string KindOf(std::string_view what, const std::exception& failure) {
    std::error_code code;
    if (const auto* save = dynamic_cast<const SaveError*>(&failure)) code = save->Code();
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) code = system->code();
    const std::string reason = code ? std::string(code.category().name()) + ":" + std::to_string(code.value()) : failure.what();
    return std::string(what) + "\n" + reason;
}

}  // namespace

bool SaveFailureReport::Report(std::string_view what, const std::exception& failure) {
    engine::Log::Error("{0} could not be saved: {1}", std::string(what), failure.what());
    if (!Said().insert(KindOf(what, failure)).second) return false;
    std::fprintf(stderr, "railwalk: %.*s could not be saved: %s; the game goes on and tries again at the next save\n",
                 static_cast<int>(what.size()), what.data(), failure.what());
    return true;
}

void SaveFailureReport::Reset() { Said().clear(); }

}  // namespace game::Save
