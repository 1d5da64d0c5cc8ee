// Canvas: the root of a drawn UI tree (one per screen), sized to the screen.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class World;

// The root of a drawn UI tree (one per screen). A root canvas (no canvas above it) covers the
// screen: its rectangle is the screen size divided by its scale factor, placed so that world
// units under it are screen pixels. Nested canvases draw with their root. Root canvases draw
// in ascending sortingOrder, ties in hierarchy order; the last is on top.
class Canvas : public Component {
public:
    // Without a camera (the UI has none) camera space lays out and draws as an overlay.
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Screen pixels per canvas unit: from the CanvasScaler on this object (else 1); a nested
    // canvas uses its root's.
    float ScaleFactor();
    RectTransform& GetRectTransform() const;

    // Sizes and places the root rectangle for the screen, then runs the layout of the tree
    // (placements, layout groups, content-size fitters, scroll limits).
    void UpdateLayout();

    // The world's active, enabled root canvases, bottom first (without a world: the current one's).
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static void UpdateAllLayouts(const World& world);
    static void UpdateAllLayouts();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;

private:
    void DriveRootRect();
};

}  // namespace engine
