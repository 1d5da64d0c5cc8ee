// Timeline playback: start, pause, resume, stop, the pose at a time and the markers passed.
#include "engine/animation/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Marker times within this of a bound count as on it (frame times add up in floats).
constexpr double SLACK = 1e-6;
}  // namespace

// Moves a director through stopped, playing and paused, and poses the bound objects at its time.
// Play resolves each track's binding name to an object, poses once and registers with the
// animation system; each Evaluate then advances the time, poses again and gathers the markers
// passed. targets runs parallel to the timeline's tracks, so ResolveTargets rebuilds it on a play
// from stopped and when a binding changes before Stop. Markers are only queued here, since their
// receivers may pause or destroy the director.
void PlayableDirector::Binding::Serialize(Fields& f) {
    f.Field("binding", binding);
    f.Field("object", object);
}

void PlayableDirector::Serialize(Fields& f) {
    f.Field("timeline", timeline);
    f.Field("bindings", bindings);
}

double PlayableDirector::Duration() const { return timeline ? timeline->Duration() : 0.0; }

void PlayableDirector::SetStartTime(double seconds) {
    // Without a timeline Duration is 0, so the start time becomes 0 too. NaN has to be caught
    // first, because clamp would let it through.
    startTime = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Duration()) : 0.0;
}

void PlayableDirector::Play() {
    if (state == DirectorState::Paused) return Resume();
    if (state == DirectorState::Playing) return;
    if (!timeline) {
        Log::Warning("PlayableDirector '{0}': no timeline to play", GetGameObject().name);
        return;
    }
    World* world = GetWorld();
    if (!world) return;
    // The start time was clamped against the timeline it was set with; keep it inside this one.
    SetStartTime(startTime);
    ResolveTargets();
    state = DirectorState::Playing;
    time = startTime;
    // Makes the next Evaluate keep the time where it is and include markers lying exactly on the
    // start time.
    firstEvaluation = true;
    ApplyPose(static_cast<float>(time));
    AnimationSystem::Of(*world).AddDirector(*this);
}

void PlayableDirector::Pause() {
    if (state == DirectorState::Playing) state = DirectorState::Paused;
}

void PlayableDirector::Resume() {
    if (state == DirectorState::Paused) state = DirectorState::Playing;
}

void PlayableDirector::Stop() {
    state = DirectorState::Stopped;
    time = 0.0;
}

void PlayableDirector::SetBinding(const std::string& name, GameObject* object) {
    auto it = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.binding == name; });
    if (it == bindings.end()) bindings.push_back({name, Handle<GameObject>(object)});
    else it->object = Handle<GameObject>(object);
    // A playing or paused director poses through targets, not bindings, so a change must be
    // resolved again to take effect.
    if (state != DirectorState::Stopped) ResolveTargets();
}

GameObject* PlayableDirector::GetBinding(const std::string& name) const {
    for (const Binding& b : bindings)
        if (b.binding == name) return b.object.Get();
    return nullptr;
}

void PlayableDirector::ResolveTargets() {
    // An unbound track keeps an empty handle, so that later indices stay in step with the tracks;
    // ApplyPose skips it.
    targets.assign(timeline ? timeline->Tracks().size() : 0, Handle<GameObject>());
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::string& name = timeline->Tracks()[i].binding;
        auto it = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.binding == name; });
        if (it != bindings.end() && it->object) targets[i] = it->object;
        else Log::Warning("PlayableDirector '{0}': track binding '{1}' of {2} is bound to nothing", GetGameObject().name, name, timeline->Key());
    }
}

void PlayableDirector::ApplyPose(float at) {
    const auto& tracks = timeline->Tracks();
    // Both sizes bound the loop because timeline is a public field and may be swapped after the
    // targets were resolved.
    for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        GameObject* object = targets[i].Get();
        if (!object) continue;
        const TimelineTrack& track = tracks[i];
        if (track.kind == TimelineTrack::Kind::Transform) {
            Transform& t = object->GetTransform();
            // An empty key list leaves that part of the transform alone, where Sample would give
            // zero.
            if (!track.position.empty()) t.SetLocalPosition(TimelineTrack::Sample(track.position, at));
            if (!track.rotation.empty()) t.SetLocalRotation(Math::EulerToQuat(TimelineTrack::Sample(track.rotation, at)));
        } else if (track.kind == TimelineTrack::Kind::Activation) {
            const bool active = track.ActiveAt(at, timeline->Duration());
            if (object->ActiveSelf() != active) object->SetActive(active);
        }
    }
}

void PlayableDirector::Evaluate(float deltaTime, std::vector<detail::PendingMarker>& markers) {
    if (state != DirectorState::Playing || !timeline || !IsActiveAndEnabled()) return;
    const double from = time;
    const bool first = firstEvaluation;
    if (!first) time += deltaTime;
    const double end = timeline->Duration();
    const bool finished = time >= end;
    // On later frames of a held timeline from and time both equal the end, so the last pose stays
    // and no marker is passed twice.
    if (finished) time = end;
    firstEvaluation = false;
    ApplyPose(static_cast<float>(time));
    CollectMarkers(from, time, first, markers);
    // Comes last because Stop sets time back to 0, and the final pose and markers need the end
    // time.
    if (finished && timeline->WrapMode() == TimelineWrapMode::None) Stop();
}

void PlayableDirector::CollectMarkers(double from, double to, bool includeFrom, std::vector<detail::PendingMarker>& markers) {
    const size_t begin = markers.size();
    const auto& tracks = timeline->Tracks();
    for (size_t i = 0; i < tracks.size() && i < targets.size(); ++i) {
        for (const auto& marker : tracks[i].markers) {
            const double at = marker->Time();
            // Both bounds shift by the same slack, so a marker falls into one step only: with
            // steps 0 to 1 and 1 to 2, one at 1.0000005 is taken by the first and refused by the
            // second.
            const bool after = includeFrom ? at >= from - SLACK : at > from + SLACK;
            if (!after || at > to + SLACK) continue;
            markers.push_back({Handle<PlayableDirector>(this), targets[i], timeline, marker.get()});
            // Keep this director's markers in time order across its tracks (ties: track order).
            for (size_t j = markers.size() - 1; j > begin && markers[j - 1].marker->Time() > markers[j].marker->Time(); --j)
                std::swap(markers[j - 1], markers[j]);
        }
    }
}

}  // namespace engine
