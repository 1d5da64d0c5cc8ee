// The error a failed save write raises. Writes never fail silently: the caller of
// SaveManager::Save (or of a record's Save) receives this exception, and the old file stays.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace game::Save {

class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& what, std::error_code code = {}) : std::runtime_error(what), code(code) {}
    // The system's reason when the file work failed (no space, read-only), else empty.
    std::error_code Code() const { return code; }

private:
    std::error_code code;
};

}  // namespace game::Save
