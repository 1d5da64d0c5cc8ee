// UIDrawList: what the UI looks like this frame, as a flat list for the renderer.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

// Root canvases bottom first, within each in hierarchy order: draw the list in order, later
// items over earlier ones. Positions are screen pixels, origin lower-left, y
// up. Hidden things are left out: inactive objects, disabled graphics, images without a
// picture, empty texts, anything under a canvas group with alpha 0 or wholly clipped away.
struct UIDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // Quad: its corners, bottom-left, bottom-right, top-right, top-left (rotation allowed).
    // Text: the box of the line.
    std::array<glm::vec2, 4> corners{};
    Rect rect;             // the corners' bounds
    glm::vec4 color{1.0f};   // the graphic's colour, alpha times the canvas groups' alpha
    bool clipped = false;    // draw only inside clip (the enclosing masks)
    Rect clip;
    int sortingOrder = 0;    // of the root canvas
    Handle<GameObject> source;

    // Quad
    std::string spriteKey;                   // picture asset key
    std::shared_ptr<const Picture> picture;  // a run-time picture, drawn in place of the key

    // Text: one line, already wrapped and aligned; draw its glyphs from `baseline`
    // (the pen on the baseline at the line's left end) one advance at a time.
    std::string text;
    std::string font;
    float fontSize = 0.0f;  // em size in screen pixels
    glm::vec2 baseline{0.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class UIDrawList {
public:
    // Lays out every root canvas, then appends its items to `out` (which is not cleared).
    static void Collect(std::vector<UIDrawItem>& out);
    static std::vector<UIDrawItem> Collect();
};

}  // namespace engine
