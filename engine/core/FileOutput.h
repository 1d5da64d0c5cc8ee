// Writing a whole output file (a screenshot, a dump) so that it is either complete or not
// there: the bytes go to a temporary file beside it, which is renamed over it only when every
// byte is written and synced. POSIX.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces path with bytes. False with the reason in error ("cannot write shot.png: No space
// left on device") when anything fails; the temporary file is removed then, and whatever was at
// path before is left as it was. The new file gets the usual permissions (0666 less the umask).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
