// Switching camera sets, the field-of-view tween, bloom and the real camera's clear mode.
#include "game/presentation/camera/CameraManager.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

// Keeps a list of camera sets and decides which of them are active. Start initialises every set,
// switches to the default type and remembers the volume that has a bloom override. Both
// SwitchCamera overloads run through Switch, which resets the current set, walks the whole list
// and records the new current set; ChangeCameraFov then works on that set. The bloom and
// clear-mode setters act on other objects and do nothing when their target is missing.
void CameraInfo::Serialize(engine::Fields& f) {
    f.Field("type", type);
    f.Field("set", set);
}

// Asks the profile again on each call, so no pointer to the override is kept beyond the life of
// its volume.
engine::BloomOverride* CameraManager::Bloom() const {
    engine::PostVolume* owner = bloomVolume.Get();
    return owner ? owner->profile.TryGetBloom() : nullptr;
}

void CameraManager::Start() {
    // Init must come before the switch: it deactivates every set's camera, so running it
    // afterwards would turn off the one just chosen.
    Init();
    SwitchCamera(CameraType::Default);
    CameraManager* manager = Instance();
    if (engine::PostVolume* found = manager ? manager->Volume() : nullptr)
        bloomVolume = found->profile.TryGetBloom() ? found : nullptr;
}

void CameraManager::Init() {
    for (CameraInfo& info : cameraList)
        if (VirtualCameraSet* set = info.set.Get()) set->Init();
}

template <typename Matches>
VirtualCameraSet* CameraManager::Switch(Matches matches) {
    // Resetting first puts back the saved field of view and deactivates the old camera. If that
    // set matches again, the loop reactivates it; a reset after the loop would leave it off.
    if (VirtualCameraSet* current = currentCameraSet.Get()) current->Reset();
    VirtualCameraSet* chosen = nullptr;
    // Every entry is visited: matching ones go live, all others idle; the last match wins.
    for (CameraInfo& info : cameraList) {
        VirtualCameraSet* set = info.set.Get();
        if (!set) continue;
        const bool match = matches(info, *set);
        // A set without a camera can still match and become current.
        if (engine::VirtualCamera* camera = set->Camera()) camera->GetGameObject().SetActive(match);
        if (match) chosen = set;
    }
    // With no match this clears the current set, and every listed camera has been deactivated.
    currentCameraSet = chosen;
    return chosen;
}

// With entries Default, Result, Result, asking for Result activates both Result cameras and
// returns the second set.
VirtualCameraSet* CameraManager::SwitchCamera(CameraType type) {
    return Switch([type](const CameraInfo& info, const VirtualCameraSet&) { return info.type == type; });
}

VirtualCameraSet* CameraManager::SwitchCamera(const std::string& cameraSetName) {
    VirtualCameraSet* chosen = Switch([&cameraSetName](const CameraInfo&, const VirtualCameraSet& set) {
        return set.GetGameObject().name == cameraSetName;
    });
    if (!chosen) engine::Log::Info("Not Found Camera : " + cameraSetName);
    return chosen;
}

void CameraManager::ChangeCameraFov(float diffFov, float duration) {
    CameraManager* manager = Instance();
    VirtualCameraSet* set = manager ? manager->GetCurrentVirtualCameraSet() : nullptr;
    engine::VirtualCamera* camera = set ? set->Camera() : nullptr;
    if (!camera) return;
    // Read once at the start, so diffFov is relative to the lens at this moment: 60 with a diffFov
    // of -10 ends at 50. A call made during another tween starts from the value reached so far.
    const float from = camera->lens.fieldOfView;
    engine::Handle<engine::VirtualCamera> target(camera);
    // Linked to the virtual camera: its destruction ends the tween before it writes again.
    engine::Tweens::Float(from, from + diffFov, duration,
                          [target](float value) {
                              if (engine::VirtualCamera* live = target.Get()) live->lens.fieldOfView = value;
                          })
        .SetEase(engine::Ease::InOutQuint)
        .SetLink(camera);
}

// Has no effect until Start has found a volume with bloom.
void CameraManager::SetActiveBloom(bool flag) {
    engine::BloomOverride* bloom = Bloom();
    if (bloom && bloom->active != flag) bloom->active = flag;
}

void CameraManager::SetSkybox() {
    if (engine::Camera* camera = refCamera.Get()) camera->clearMode = engine::ClearMode::Sky;
}

// SetSkybox leaves backgroundColor alone, so the last colour set here stays stored on the camera.
void CameraManager::SetSolidColor(const glm::vec4& col) {
    engine::Camera* camera = refCamera.Get();
    if (!camera) return;
    camera->clearMode = engine::ClearMode::SolidColor;
    camera->backgroundColor = col;
}

// The current set and the bloom volume are left out because Start works them out again.
void CameraManager::Serialize(engine::Fields& f) {
    f.Field("refCamera", refCamera);
    f.Field("brain", brain);
    f.Field("cameraList", cameraList);
    f.Field("volume", volume);
}

}  // namespace game
