// Graphic: a UI component that may be drawn and may take touches on its rectangle. Disabled
// graphics neither draw nor take touches; raycastTarget off lets touches through.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};  // RGBA, 0..1
    bool raycastTarget = true;
    // Multiplies the colour when drawn; set by a button's pressed look, not stored.
    glm::vec4 tint{1.0f};

    glm::vec4 DrawColor() const { return color * tint; }

    // False for graphics that only take touches, and for those with nothing to show.
    virtual bool DrawsContent() const { return true; }
    RectTransform& GetRectTransform() const;

    void Awake() override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
