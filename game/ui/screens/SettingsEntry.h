// SettingsEntry: the base of the settings screen's entries: one button, wired to the
// entry's Push when the component is created.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/framework/CustomButton.h"

namespace game {

class SettingsEntry : public engine::Component {
public:
    engine::Handle<CustomButton> button;

    void Awake() override;
    void Serialize(engine::Fields& fields) override;

protected:
    virtual void Push() = 0;

private:
    void RunPush() { Push(); }
};

}  // namespace game
