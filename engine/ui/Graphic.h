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

    // False for graphics that only take touches, and for those with nothing to show.
    virtual bool DrawsContent() const { return true; }
    RectTransform& GetRectTransform() const;

    void Awake() override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
