// OnScreenControl: the base of on-screen controls. While enabled it holds the control named by
// its control path on the virtual device of that layout and writes the values sent to it into
// that control, so the actions bound to the path act as they would for the real device.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/input/VirtualControl.h"

namespace engine {

class OnScreenControl : public Component {
public:
    // The control path ("<Keyboard>/space", "<Gamepad>/leftStick"), kept by the subclass.
    virtual std::string ControlPathInternal() const = 0;
    virtual void SetControlPathInternal(const std::string& path) = 0;

    // The control held while enabled (invalid while disabled or for a bad path).
    const VirtualControl& Control() const { return control; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applied by the input phase of the next frame; nothing happens while disabled.
    void SendValueToControl(float value);
    void SendValueToControl(glm::vec2 value);

private:
    VirtualControl control;
};

}  // namespace engine
