// A control scheme of an action asset: a binding group and the devices it asks for.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct InputControlScheme {
    struct DeviceRequirement {
        std::string controlPath;  // a device path such as "<Keyboard>"
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> deviceRequirements;
};

}  // namespace engine
