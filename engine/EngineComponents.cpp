// Registration list of the engine's component types. It sits at the top of the engine, the one
// place that knows every module, so the asset layer needs nothing but the core.
#include "engine/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
// ui
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
// camera
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/PostVolume.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
// animation
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
// navigation
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshFloor.h"
// physics
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
// render
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
// effects
#include "engine/render/particles/ParticleSystem.h"

namespace engine {

// Fills the shared component registry with one entry for each engine component, pairing a C++ type
// with the text name it is found under. The calls run straight through, grouped by module, and
// create no components themselves. It has to run before scene files that use these types are
// loaded. The strings belong to the data format: a class can be renamed freely in C++, but
// changing its string cuts off data written with the old one.
void RegisterEngineComponents() {
    // Bound by reference because the entries must land in the one shared instance. A plain auto
    // would ask for a copy, and whatever was registered in it would be gone when this function
    // returns.
    auto& registry = ComponentRegistry::Instance();
    // ui
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    // The name and the type differ here: data says "Image" while the class is UIImage. This list
    // makes no entry called "UIImage", so a lookup by the class name finds nothing from it.
    registry.Register<UIImage>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<RectMask>("RectMask");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<EventSystem>("EventSystem");
    // camera
    registry.Register<Camera>("Camera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<TargetGroup>("TargetGroup");
    registry.Register<ImpulseSource>("ImpulseSource");
    registry.Register<ImpulseListener>("ImpulseListener");
    registry.Register<PostVolume>("PostVolume");
    // animation
    registry.Register<Animator>("Animator");
    registry.Register<PlayableDirector>("PlayableDirector");
    // navigation
    registry.Register<NavMeshFloor>("NavMeshFloor");
    registry.Register<NavMeshAgent>("NavMeshAgent");
    // physics
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
    // render
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Light>("Light");
    // effects
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
