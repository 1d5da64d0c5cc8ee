// DebugLauncherView: two small debug buttons placed in a scene: one switches the frame-rate
// and memory overlay on and off, the other opens the debug menu. No code loads it. It shows
// only in a development build (RAILWALK_DEVELOPMENT): in a player's build it switches its own
// object off as it is created.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/ui/debug/DebugMenuView.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIView.h"

namespace game {

class DebugLauncherView : public UIView {
public:
    engine::Handle<CustomButton> performanceButton;
    engine::Handle<CustomButton> debugButton;
    engine::Handle<engine::GameObject> performanceIndicatorPrefab;  // template of the overlay

    // Wires the two buttons.
    void Init();
    // Makes the overlay (as a new top-level object of the template's scene) the first time,
    // or again once it has gone with its scene; later pushes hide and show it.
    void PushPerformance();
    // Opens the registered debug menu (loading it when needed) with a close action that hides it.
    void PushDebug();

    engine::GameObject* PerformanceIndicator() const { return performanceIndicator.Get(); }
    DebugMenuView* DebugMenu() const { return debugMenuView.Get(); }

    // Whether the launcher shows: the build's RAILWALK_DEVELOPMENT setting (tests of either
    // kind of build set it).
    static inline bool developmentBuild = RAILWALK_DEVELOPMENT != 0;

    // Creation step: the base's, then Init; in a player's build, its object switched off.
    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    engine::Handle<engine::GameObject> performanceIndicator;
    engine::Handle<DebugMenuView> debugMenuView;
};

}  // namespace game
