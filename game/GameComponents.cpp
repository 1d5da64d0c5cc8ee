// Registration list of the game's component types, grouped by module.
#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
// scenes
#include "game/scenes/GameSceneManager.h"
// presentation
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/camera/VirtualCameraSet.h"
// presentation effects
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/EffectFootSmoke.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/presentation/effects/EffectParticle.h"
// ui
#include "game/ui/framework/ContrastPlate.h"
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
// ui screens
#include "game/ui/screens/PopupView.h"
#include "game/ui/screens/SettingsLicense.h"
#include "game/ui/screens/SettingsPrivacyPolicy.h"
#include "game/ui/screens/SettingsTerms.h"
#include "game/ui/screens/SettingsView.h"
#include "game/ui/screens/StageListItem.h"
#include "game/ui/screens/StageListView.h"
#include "game/ui/screens/TitleView.h"
#include "game/ui/widgets/LoadingSpinner.h"
#include "game/ui/widgets/LoadingView.h"
// animation and characters
#include "game/animation/AnimationListPlayer.h"
#include "game/animation/Test.h"
#include "game/characters/CharacterAnimationEventReceiver.h"
#include "game/characters/DemoNPC.h"
#include "game/characters/LoopNPC.h"
#include "game/characters/PlayableCharacter.h"
#include "game/characters/RigidCharacter.h"
#include "game/characters/WanderNPC.h"
// stage
#include "engine/animation/MarkerRegistry.h"
#include "game/stage/BanTurnArea.h"
#include "game/stage/DangerArea.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/Gate.h"
#include "game/stage/Goal.h"
#include "game/stage/Item.h"
#include "game/stage/ItemCompleteManager.h"
#include "game/stage/NPCLoopPointList.h"
#include "game/stage/PlayerShowMarker.h"
#include "game/stage/RootMotionScript.h"
#include "game/stage/SimpleWater.h"
#include "game/stage/SpeedUpArea.h"
#include "game/stage/StageManager.h"
#include "game/stage/StepOffTrainStage.h"
#include "game/stage/TimelineManager.h"
#include "game/stage/Train.h"
#include "game/stage/TrainDoorMarker.h"
#include "game/stage/TrainRideMarker.h"
#include "game/stage/TrainStepOffMarker.h"
// stage-road screens and game pad
#include "game/ui/controls/GamePadView.h"
#include "game/ui/controls/InputPanel.h"
#include "game/ui/controls/OnScreenButtonCustom.h"
#include "game/ui/controls/OnScreenStickCustom.h"
#include "game/ui/controls/UIGameStick.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageFailedView.h"
#include "game/ui/screens/StageResultView.h"
#include "game/ui/screens/StageStartView.h"
#include "game/ui/screens/TutorialView.h"
// debug
#include "game/ui/debug/DebugLauncherView.h"
#include "game/ui/debug/DebugMenuView.h"
#include "game/ui/debug/PerformanceMonitor.h"

namespace game {

// Fills two shared tables that link a type name used in data files to a C++ class: components go
// into ComponentRegistry and timeline markers into MarkerRegistry. The engine's components are
// registered first, then the game's, module by module. This has to run before a scene or prefab
// that uses these types is built, as the scene fuzz target does in its initializer. A new
// component needs its header included above and a Register line here.
void RegisterGameComponents() {
    engine::RegisterEngineComponents();  // the game's scenes use the engine's types as well
    // Held by reference so that the entries land in the shared instance and not in a local copy.
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
    // The name is written by hand next to the type, and the compiler does not check that the two
    // agree. When a class is renamed, its string has to stay as long as data files still use the
    // old name.
    registry.Register<GameAnalyticsManager>("GameAnalyticsManager");
    registry.Register<PlatformReviewManager>("PlatformReviewManager");
    // scenes
    registry.Register<GameSceneManager>("GameSceneManager");
    // presentation
    registry.Register<CameraManager>("CameraManager");
    registry.Register<VirtualCameraSet>("VirtualCameraSet");
    // The class sits in a namespace of the same name, hence the doubled qualifier; the key is the
    // bare class name.
    registry.Register<FullScreenQuad::FullScreenQuad>("FullScreenQuad");
    // presentation effects
    registry.Register<Effect>("Effect");
    registry.Register<EffectParticle>("EffectParticle");
    registry.Register<EffectManager>("EffectManager");
    registry.Register<EffectFootSmoke>("EffectFootSmoke");
    // ui
    registry.Register<UIView>("UIView");
    // Game and engine components share one registry, so a name chosen here must not be one that
    // the engine's own components already use.
    registry.Register<CustomButton>("CustomButton");
    registry.Register<ContrastPlate>("ContrastPlate");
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
    // ui screens
    registry.Register<TitleView>("TitleView");
    registry.Register<StageListView>("StageListView");
    registry.Register<StageListItem>("StageListItem");
    registry.Register<SettingsView>("SettingsView");
    registry.Register<SettingsLicense>("SettingsLicense");
    registry.Register<SettingsPrivacyPolicy>("SettingsPrivacyPolicy");
    registry.Register<SettingsTerms>("SettingsTerms");
    registry.Register<PopupView>("PopupView");
    // The two loading widgets are listed with the screens although their headers are in
    // ui/widgets; the groups here follow the include list above, not the folders.
    registry.Register<LoadingSpinner>("LoadingSpinner");
    registry.Register<LoadingView>("LoadingView");
    // animation and characters
    registry.Register<VerySimpleAnimation::AnimationListPlayer>("AnimationListPlayer");
    // The base that AnimationListPlayer builds on is registered too, under its own name, so data
    // can name either player. Its definition comes in with AnimationListPlayer.h, which needs the
    // complete base class.
    registry.Register<VerySimpleAnimation::AnimationPlayer>("AnimationPlayer");
    // Keys leave out the namespace, so this one is plain "Test"; a component called Test in
    // another namespace would need a different key.
    registry.Register<VerySimpleAnimation::Test>("Test");
    registry.Register<PlayableCharacter>("PlayableCharacter");
    registry.Register<DemoNPC>("DemoNPC");
    registry.Register<LoopNPC>("LoopNPC");
    registry.Register<WanderNPC>("WanderNPC");
    registry.Register<RigidCharacter>("RigidCharacter");
    registry.Register<CharacterAnimationEventReceiver>("CharacterAnimationEventReceiver");
    // stage
    registry.Register<GameRuleManager>("GameRuleManager");
    registry.Register<Item>("Item");
    registry.Register<NPCLoopPointList>("NPCLoopPointList");
    registry.Register<StageManager>("StageManager");
    // TimelineManager is a component and belongs here; the markers that timelines carry go into
    // their own registry below.
    registry.Register<TimelineManager>("TimelineManager");
    registry.Register<Train>("Train");
    registry.Register<Goal>("Goal");
    registry.Register<ItemCompleteManager>("ItemCompleteManager");
    registry.Register<StepOffTrainStage>("StepOffTrainStage");
    registry.Register<Gate>("Gate");
    registry.Register<BanTurnArea>("BanTurnArea");
    registry.Register<DangerArea>("DangerArea");
    registry.Register<SpeedUpArea>("SpeedUpArea");
    registry.Register<RootMotionScript>("RootMotionScript");
    registry.Register<SimpleWater>("SimpleWater");
    // stage timeline markers (timeline files name them in each marker's "type")
    auto& markers = engine::MarkerRegistry::Instance();
    // Markers are kept apart from components: a type registered here is found as a timeline
    // marker, not as a component on an object, so a new marker must go through markers and not
    // registry.
    markers.Register<TrainDoorMarker>("TrainDoorMarker");
    markers.Register<TrainStepOffMarker>("TrainStepOffMarker");
    markers.Register<TrainRideMarker>("TrainRideMarker");
    markers.Register<PlayerShowMarker>("PlayerShowMarker");
    // stage-road screens and game pad
    registry.Register<TutorialView>("TutorialView");
    // From here on the entries are components again and go back into registry. These views are in
    // the same folder as the screens registered earlier, so look in both groups before adding one.
    registry.Register<StageStartView>("StageStartView");
    registry.Register<GameView>("GameView");
    registry.Register<StageResultView>("StageResultView");
    registry.Register<StageFailedView>("StageFailedView");
    registry.Register<GamePadView>("GamePadView");
    registry.Register<OnScreenButtonCustom>("OnScreenButtonCustom");
    registry.Register<OnScreenStickCustom>("OnScreenStickCustom");
    registry.Register<InputPanel>("InputPanel");
    registry.Register<UIGameStick>("UIGameStick");
    // debug
    registry.Register<DebugLauncherView>("DebugLauncherView");
    // The debug views are registered unconditionally, with no build switch around them, so a scene
    // that names one finds its type in whatever build runs this function.
    registry.Register<DebugMenuView>("DebugMenuView");
    registry.Register<PerformanceMonitor>("PerformanceMonitor");
}

}  // namespace game
