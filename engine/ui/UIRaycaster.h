// UIRaycaster: finds the graphic a screen point touches.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Graphic;
class World;

// Root canvases are tried from the highest sorting order down; within a canvas the last
// graphic in hierarchy order (the one drawn on top) wins. Only active, enabled raycast targets
// count, inside every enclosing mask and below canvas groups that all block raycasts. Layout
// is not refreshed here. Without a world, the current world's canvases are tried.
class UIRaycaster {
public:
    static Graphic* Raycast(const World& world, glm::vec2 screenPoint);
    static Graphic* Raycast(glm::vec2 screenPoint);
    static Graphic* RaycastCanvas(Canvas& canvas, glm::vec2 screenPoint);
};

}  // namespace engine
