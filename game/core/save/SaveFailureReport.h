// Telling the player that a save failed. The log is off in a normal run, so a save that fails
// (a read-only directory, a full disk) is said on stderr as well, once per kind of failure:
// the record and the system's reason, so a directory that refuses every save is said once, not
// at every stage clear.
#pragma once

#include <exception>
#include <string_view>

namespace game::Save {

class SaveFailureReport {
public:
    // Logs "<what> could not be saved: <reason>" as an error, and says it on stderr
    // ("railwalk: ...") the first time this record fails for this reason. True when said now.
    static bool Report(std::string_view what, const std::exception& failure);

    // Forgets what was said (tests).
    static void Reset();
};

}  // namespace game::Save
