// The draw walk: canvases in order, graphics in hierarchy order, text broken into lines.
#include "engine/ui/UIDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {
// Turns the root canvases into a flat list of quads and text lines in screen space. Collect
// updates the layouts, then walks each canvas and hands the graphics that draw something to
// AddGraphic, which makes one quad or leaves a text to AddTextLines. Both build items with
// MakeItem from the walk's matrix, alpha and clip, and drop those that Visible rejects. The
// context holds references to the walk's state, so it must not be kept beyond the callback.
struct ItemContext {
    const UIWalkState& state;
    int sortingOrder;
    GameObject& source;
};

UIDrawItem MakeItem(UIDrawItem::Kind kind, const Rect& local, const glm::vec4& color, const ItemContext& context) {
    UIDrawItem item;
    item.kind = kind;
    const glm::mat4& m = context.state.localToWorld;
    glm::vec2 corners[4] = {{local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
    // Each corner is transformed by itself, so a rotated graphic keeps its shape here, while rect
    // below is only the box around it.
    for (int i = 0; i < 4; ++i) item.corners[static_cast<size_t>(i)] = glm::vec2(m * glm::vec4(corners[i], 0.0f, 1.0f));
    item.rect = CanvasWalker::WorldBounds(m, local);
    item.color = color;
    item.color.a *= context.state.alpha;
    item.clipped = context.state.clipped;
    item.clip = context.state.clip;
    item.sortingOrder = context.sortingOrder;
    item.source = &context.source;
    return item;
}

bool Visible(const UIDrawItem& item) {
    if (item.color.a <= 0.0f) return false;
    if (!item.clipped) return true;
    // The test uses the bounding box, so a rotated item may be kept although its corners miss the
    // clip. Boxes that merely touch have no overlap and are dropped.
    Rect overlap = Rect::Intersect(item.rect, item.clip);
    return overlap.width > 0.0f && overlap.height > 0.0f;
}

// One item per line: the renderer draws lines as they come, the layout is done here.
void AddTextLines(const Text& text, const Rect& local, const ItemContext& context, std::vector<UIDrawItem>& out) {
    const FontMetrics& metrics = text.Metrics();
    const auto& lines = text.Lines(local.width);
    float lineHeight = text.LineHeight();
    float total = lineHeight * static_cast<float>(lines.size());
    // TextAnchor lists its values row by row, three to a row, and this arithmetic depends on that
    // order: MiddleRight is 5, giving column 2 and row 1.
    int column = static_cast<int>(text.alignment) % 3;
    int row = static_cast<int>(text.alignment) / 3;
    // The top edge of the whole block, y up. In a rectangle from 0 to 100 with 40 units of text it
    // is 100 for the upper row, 70 for the middle and 40 for the lower.
    float top = row == 0 ? local.YMax() : row == 1 ? local.y + (local.height + total) * 0.5f : local.y + total;
    const glm::mat4& m = context.state.localToWorld;
    // The length of the matrix's y column is the vertical scale whatever the rotation; at scale 2
    // a font size of 14 becomes 28 pixels.
    float scale = glm::length(glm::vec3(m[1]));
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // A blank line yields no item but still uses up its index, so the lines after it keep
        // their place.
        if (line.text.empty()) continue;
        float lineTop = top - lineHeight * static_cast<float>(i);
        float x = column == 0 ? local.x : column == 1 ? local.x + (local.width - line.width) * 0.5f : local.XMax() - line.width;
        Rect box{x, lineTop - lineHeight, line.width, lineHeight};
        UIDrawItem item = MakeItem(UIDrawItem::Kind::Text, box, text.DrawColor(), context);
        if (!Visible(item)) continue;
        // Extra line spacing is split evenly above and below the glyphs. With a font line height
        // of 20, spacing 1.5 and ascent 16, the line is 30 high and the baseline lies 5 + 16 = 21
        // below its top.
        float baselineY = lineTop - (lineHeight - metrics.LineHeight(text.fontSize)) * 0.5f - metrics.Ascent(text.fontSize);
        item.baseline = glm::vec2(m * glm::vec4(x, baselineY, 0.0f, 1.0f));
        item.text = line.text;
        item.font = text.font;
        item.fontSize = text.fontSize * scale;
        item.alignment = text.alignment;
        out.push_back(std::move(item));
    }
}

void AddGraphic(const UIParts& parts, const Rect& local, const ItemContext& context, std::vector<UIDrawItem>& out) {
    if (parts.text) {
        AddTextLines(*parts.text, local, context, out);
        return;
    }
    const Graphic& graphic = *parts.graphic;
    UIDrawItem item = MakeItem(UIDrawItem::Kind::Quad, local, graphic.DrawColor(), context);
    if (!Visible(item)) return;
    if (auto* image = dynamic_cast<const UIImage*>(&graphic)) {
        item.spriteKey = image->sprite;
        item.picture = image->picture;
    }
    out.push_back(std::move(item));
}
}  // namespace

void UIDrawList::Collect(std::vector<UIDrawItem>& out) {
    Canvas::UpdateAllLayouts();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        int order = canvas->sortingOrder;
        CanvasWalker::Walk(canvas->GetRectTransform(), [&](RectTransform& rect, const Rect& local, const UIWalkState& state) {
            if (state.alpha <= 0.0f) return false;
            const UIParts& parts = rect.Parts();
            Graphic* g = parts.graphic;
            // A graphic that is disabled or empty leaves out only itself; the walk still goes on
            // to its children.
            if (g && g->IsEnabled() && !g->IsDestroyed() && g->DrawsContent())
                AddGraphic(parts, local, ItemContext{state, order, rect.GetGameObject()}, out);
            return true;
        });
    }
}

std::vector<UIDrawItem> UIDrawList::Collect() {
    std::vector<UIDrawItem> out;
    Collect(out);
    return out;
}

}  // namespace engine
