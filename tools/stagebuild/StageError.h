// StageError: a problem in a stage layout or a stage template, with the place it was found
// ("Stage01.stage:12: gate: unknown key 'widht'"). The stage build stops at the first one.
#pragma once

#include <stdexcept>
#include <string>

namespace stagebuild {

struct StageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace stagebuild
