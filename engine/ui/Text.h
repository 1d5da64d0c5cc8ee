// Text: a string drawn in its rectangle with one font, size, colour and alignment, wrapped
// at the rectangle's width when wrap is on. Its preferred size comes from the real font
// metrics, so layout groups and fitters size text the same headless as in a window.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    std::string font = FontMetrics::DEFAULT_FONT;
    float fontSize = 14.0f;  // canvas units (em size)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;         // break lines at the rectangle's width
    float lineSpacing = 1.0f;  // times the font's line height

    bool DrawsContent() const override { return !text.empty(); }
    const FontMetrics& Metrics() const { return FontMetrics::Get(font); }
    float LineHeight() const { return Metrics().LineHeight(fontSize) * lineSpacing; }
    // The lines as drawn in a rectangle of that width (kept until the text, font, size, wrap
    // or width change, as the draw list asks every frame).
    const std::vector<FontMetrics::Line>& Lines(float width) const;
    float PreferredWidth() const;  // the widest line, unwrapped
    float PreferredHeight() const;  // at the rectangle's current width
    float PreferredHeightForWidth(float width) const;

    void Serialize(Fields& fields) override;

private:
    struct LineCache {
        std::string text;
        std::string font;
        float fontSize = -1.0f;
        float width = -1.0f;
        bool wrap = false;
        std::vector<FontMetrics::Line> lines;
    };
    mutable LineCache cache;
};

}  // namespace engine
