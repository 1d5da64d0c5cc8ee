// An axis-aligned rectangle in pixels (or any 2D unit): origin at its lower-left corner, y up.
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // Half-open on the far edges, so neighbouring rectangles never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }

    // The overlap of two rectangles; empty (zero size) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x);
        const float y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.XMax(), b.XMax());
        const float y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
