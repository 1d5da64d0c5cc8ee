// UIRect: an axis-aligned rectangle in screen pixels or canvas units, origin at its
// lower-left corner, y up (the convention of anchors, the safe area and GL viewports).
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Size() const { return {width, height}; }
    // Closed on every edge: a point on the border of a button still hits it.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }

    // The overlap; zero-sized when the two do not meet.
    static UIRect Intersect(const UIRect& a, const UIRect& b) {
        float x0 = std::max(a.x, b.x);
        float y0 = std::max(a.y, b.y);
        float x1 = std::min(a.XMax(), b.XMax());
        float y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static UIRect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    bool operator==(const UIRect&) const = default;
};

}  // namespace engine
