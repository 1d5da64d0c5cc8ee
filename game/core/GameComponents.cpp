// Registration list of the game's component types, grouped by module.
#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
// presentation
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/camera/VirtualCameraSet.h"
// ui
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIRaycast.h"
#include "game/ui/framework/UISafeAreaAdjuster.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/overlays/FadeView.h"
#include "game/ui/overlays/GuardInputView.h"
#include "game/ui/overlays/ToastView.h"
#include "game/ui/overlays/UIToast.h"
#include "game/ui/widgets/CoinWidget.h"
#include "game/ui/widgets/HeartGauge.h"
#include "game/ui/widgets/HeartWidget.h"

namespace game {

// Enters the game's component types into the engine's single registry, pairing each C++ type with
// a string name. The calls run straight through in module order: core, presentation, ui. A new
// component needs both its header included above and a line here, since Register takes the type as
// a template argument.
void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
    // The name is a separate literal, so renaming a class does not change the name it is
    // registered under; the two have to be edited independently.
    registry.Register<GameAnalyticsManager>("GameAnalyticsManager");
    registry.Register<PlatformReviewManager>("PlatformReviewManager");
    // presentation
    registry.Register<CameraManager>("CameraManager");
    registry.Register<VirtualCameraSet>("VirtualCameraSet");
    // Qualified twice because the class lives in a namespace of the same name; the registered name
    // is the short one.
    registry.Register<FullScreenQuad::FullScreenQuad>("FullScreenQuad");
    // ui
    registry.Register<UIView>("UIView");
    registry.Register<CustomButton>("CustomButton");
    registry.Register<UIText>("UIText");
    registry.Register<UIRaycast>("UIRaycast");
    registry.Register<UISafeAreaAdjuster>("UISafeAreaAdjuster");
    registry.Register<FadeView>("FadeView");
    registry.Register<GuardInputView>("GuardInputView");
    registry.Register<ToastView>("ToastView");
    registry.Register<UIToast>("UIToast");
    registry.Register<CoinWidget>("CoinWidget");
    registry.Register<HeartWidget>("HeartWidget");
    registry.Register<HeartGauge>("HeartGauge");
}

}  // namespace game
