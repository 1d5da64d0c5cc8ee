// ToastView: short messages that rise from a fixed point and fade out over 3 seconds of
// game time, in a fixed pool of slots set on the screen asset. Showing a toast creates no
// object; with every slot busy the message is dropped.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/overlays/UIToast.h"

namespace game {

class ToastView : public UIView {
public:
    static constexpr float speed = 160.0f;          // rise, UI units per second
    static constexpr float LIFETIME = 3.0f;         // seconds of game time
    static inline const glm::vec2 diff{0.0f, 1.0f};     // direction of the rise
    static inline const glm::vec2 initPos{0.0f, 100.0f};  // anchored position of a new toast

    struct TextData {
        bool active = false;
        engine::Handle<UIToast> uiToast;
        float timer = 0.0f;  // seconds since shown

        void Serialize(engine::Fields& fields);
    };

    std::vector<TextData> textList;

    // Empties every slot at once, also slots showing a toast.
    void Init();
    void ShowMessage(const std::string& mes, const glm::vec4& col);
    // "<color=white>+N</color>", or an empty toast for 0 or less.
    void ShowMessage(int stars, const glm::vec4& col);

    void Update() override;
    void Serialize(engine::Fields& fields) override;

private:
    TextData* GetInActive();
    void ShowInSlot(TextData& slot, UIToast& toast, const std::string& text, const glm::vec4& col);
};

}  // namespace game
