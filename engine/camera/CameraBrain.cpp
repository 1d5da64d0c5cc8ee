// Choosing, blending and applying virtual cameras.
#include "engine/camera/CameraBrain.h"

#include "engine/assets/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Picks the live virtual camera each frame, blends towards it when the choice changes, and writes
// the result to the real camera. UpdateCamera drives this: ChooseLive selects, SwitchTo starts a
// blend or a cut, and Apply copies output to the transform and field of view. The output persists
// between frames, so it serves as the starting view of the next blend and is still applied while
// no virtual camera is live.
void CameraBrain::Awake() {
    if (World* world = World::Current()) CameraSystem::Attach(*world);
}

CameraBlend CameraBrain::FindBlend(const std::string& fromName, const std::string& toName) const {
    // Best match wins: the exact pair, then "from -> any", then "any -> to", then "any -> any".
    const CustomBlend* best = nullptr;
    // Below the lowest real score, so an "any -> any" entry with score 0 can still win. An exact
    // pair scores 3; on equal scores the earlier entry stays.
    int bestScore = -1;
    for (const CustomBlend& custom : customBlends) {
        const bool fromAny = custom.from == CustomBlend::ANY_CAMERA;
        const bool toAny = custom.to == CustomBlend::ANY_CAMERA;
        if ((!fromAny && custom.from != fromName) || (!toAny && custom.to != toName)) continue;
        const int score = (fromAny ? 0 : 2) + (toAny ? 0 : 1);
        if (score > bestScore) {
            best = &custom;
            bestScore = score;
        }
    }
    return best ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    World* world = World::Current();
    if (!world) return nullptr;
    for (VirtualCamera* candidate : world->FindAllActive<VirtualCamera>()) {
        if (!candidate->IsLive()) continue;
        if (!best || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->ActivationOrder() > best->ActivationOrder()))
            best = candidate;
    }
    return best;
}

void CameraBrain::SwitchTo(VirtualCamera* next) {
    const std::string nextName = next ? next->GetGameObject().name : std::string();
    // Read before the flag is cleared, because it decides whether the new blend starts from a
    // moving camera or a frozen view.
    const bool interrupted = blend.running;
    blend.running = false;
    if (next && hasOutput) {
        // Uses the stored name, not the handle, so the pair's blend is found even if the outgoing
        // camera has been destroyed.
        const CameraBlend curve = FindBlend(activeName, nextName);
        // Interrupting a blend, the outgoing view is the blended one, frozen where it stands.
        if (!curve.IsCut()) blend = Blend{true, interrupted ? Handle<VirtualCamera>() : activeCamera, output, curve, 0.0f};
    }
    activeCamera = Handle<VirtualCamera>(next);
    activeName = nextName;
}

void CameraBrain::UpdateCamera(float deltaTime) {
    VirtualCamera* chosen = ChooseLive();
    if (chosen != activeCamera.Get()) {
        SwitchTo(chosen);
    } else if (blend.running) {
        // Not reached in the frame of the switch, so a new blend shows its first frame at elapsed
        // 0.
        blend.elapsed += deltaTime;
    }

    if (chosen) {
        const CameraState target = chosen->UpdateState(deltaTime);
        if (blend.running) {
            // The outgoing camera keeps moving while it is live; otherwise fromState holds its
            // last value.
            if (VirtualCamera* from = blend.from.Get(); from && from->IsLive()) blend.fromState = from->UpdateState(deltaTime);
            // The blend ends in the frame whose summed frame times reach its time (with the
            // frame-time slack), showing the target itself.
            const bool ended = blend.elapsed + Time::TIME_SLACK >= blend.curve.time;
            output = ended ? target : CameraState::Lerp(blend.fromState, target, blend.curve.Weight(blend.elapsed));
            if (ended) blend.running = false;
        } else {
            output = target;
        }
        hasOutput = true;
    }
    if (hasOutput) Apply();
}

void CameraBrain::Apply() {
    glm::vec3 shake(0.0f);
    if (const auto* listener = GetComponent<ImpulseListener>(); listener && listener->IsEnabled())
        shake = listener->Displacement();
    Transform& transform = GetTransform();
    // Shake goes into the transform but not into output, so it does not build up or leak into a
    // later blend.
    transform.SetPosition(output.position + shake);
    transform.SetRotation(output.rotation);
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = output.fieldOfView;
}

void CameraBrain::Serialize(Fields& f) {
    f.Field("defaultBlend", defaultBlend);
    f.Field("customBlends", customBlends);
}

}  // namespace engine
