// One binding row of an action map, as stored in the description: a plain control path, a
// composite ("2DVector"/"Dpad" in `path`) or a part of the composite row before it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputBinding {
    std::string name;  // a composite's own name, or a part's direction ("up", "down", ...)
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;  // control-scheme binding groups joined by ";"
    std::string action;  // the action's name or id
    bool isComposite = false;
    bool isPartOfComposite = false;

    // The groups split on ";"; empty pieces (a leading ";") add no group.
    std::vector<std::string> Groups() const;
    bool InGroup(std::string_view group) const;
};

}  // namespace engine
