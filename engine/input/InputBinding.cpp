// Binding groups of input bindings.
#include "engine/input/InputBinding.h"

#include "engine/input/InputControl.h"

namespace engine {

// Splits the ";"-joined groups text and tests membership without regard to case; nothing is
// cached, so each membership test splits the text again.
std::vector<std::string> InputBinding::Groups() const {
    std::vector<std::string> result;
    size_t start = 0;
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        // For ";Gamepad" the first piece has start and end 0 and is skipped; the second runs from
        // 1 to 8.
        if (end > start) result.push_back(groups.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

bool InputBinding::InGroup(std::string_view group) const {
    for (const std::string& own : Groups()) {
        if (InputNameEquals(own, group)) return true;
    }
    return false;
}

}  // namespace engine
