// Registration list of the engine's component types.
#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
// camera
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/PostVolume.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
// render
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Fills the given registry with one name and factory per component type. Until it has run, Create
// returns null for these names and NameOf returns an empty string. Each string is the exact key
// that Create looks up, so changing one makes the old name unknown. The order of the calls doesn't
// matter, since no name or type repeats.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // camera
    registry.Register<Camera>("Camera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<TargetGroup>("TargetGroup");
    registry.Register<ImpulseSource>("ImpulseSource");
    registry.Register<ImpulseListener>("ImpulseListener");
    registry.Register<PostVolume>("PostVolume");
    // render
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
}

}  // namespace engine
