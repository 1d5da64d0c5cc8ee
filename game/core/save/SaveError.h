// The error a failed save write raises. Writes never fail silently: the caller of
// SaveManager::Save (or of a record's Save) receives this exception, and the old file stays.
#pragma once

#include <stdexcept>

namespace game::Save {

class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game::Save
