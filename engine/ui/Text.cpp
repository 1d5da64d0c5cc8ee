// Text fields and preferred sizes.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Breaks the string into lines and works out preferred sizes from them. Lines keeps its last
// result beside the inputs it came from and wraps again only when one of them differs; the
// reference it returns is to that cache, so a later call with other inputs changes what it shows.
// Heights go through this cache, while PreferredWidth wraps afresh.
const std::vector<FontMetrics::Line>& Text::Lines(float width) const {
    // A width of 0 stands for no wrapping, so a wrapped text in an empty rectangle is given a tiny
    // width instead.
    float boxWidth = wrap ? std::max(width, 1e-3f) : 0.0f;
    if (cache.width != boxWidth || cache.fontSize != fontSize || cache.wrap != wrap || cache.text != text ||
        cache.font != font) {
        cache.lines = Metrics().WrapLines(text, fontSize, boxWidth);
        cache.text = text;
        cache.font = font;
        cache.fontSize = fontSize;
        cache.width = boxWidth;
        cache.wrap = wrap;
    }
    return cache.lines;
}

float Text::PreferredWidth() const {
    float widest = 0.0f;
    for (const auto& line : Metrics().WrapLines(text, fontSize, 0.0f)) widest = std::max(widest, line.width);
    return widest;
}

float Text::PreferredHeightForWidth(float width) const {
    return static_cast<float>(Lines(width).size()) * LineHeight();
}

float Text::PreferredHeight() const { return PreferredHeightForWidth(GetRectTransform().Size().x); }

void Text::Serialize(Fields& fields) {
    Graphic::Serialize(fields);
    fields.Field("text", text);
    fields.Field("font", font);
    fields.Field("fontSize", fontSize);
    fields.Field("alignment", alignment);
    fields.Field("wrap", wrap);
    fields.Field("lineSpacing", lineSpacing);
}

}  // namespace engine
