// Text fields and preferred sizes.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<FontMetrics::Line> Text::Lines(float width) const {
    return Metrics().WrapLines(text, fontSize, wrap ? std::max(width, 1e-3f) : 0.0f);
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
