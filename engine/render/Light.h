// Light: the scene's directional light, shining along its transform's forward, and the
// ambient light that goes with it. The renderer uses the first live one.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    glm::vec4 ambientColor{0.35f, 0.38f, 0.45f, 1.0f};

    // The first active and enabled light in the loaded scenes, or null.
    static Light* Main();
    void Serialize(Fields& fields) override;
};

}  // namespace engine
