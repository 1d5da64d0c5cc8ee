// PlayableDirector: plays one timeline on objects of its scene, in phase 6 on scaled time.
// Its `bindings` map the timeline's track binding names to objects (local ids in the scene
// file, like every other reference). Playing from stopped poses the bound objects at the
// start time at once; the first evaluation after that takes the markers at the start time,
// and every later one those in (previous, current]. Markers before the start time never come.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

enum class DirectorState { Stopped, Playing, Paused };

namespace detail {
struct PendingMarker;
}  // namespace detail

class PlayableDirector : public Component {
public:
    struct Binding {
        std::string binding;         // a track's binding name
        Handle<GameObject> object;   // what its tracks act on
        void Serialize(Fields& fields);
    };

    std::shared_ptr<const TimelineAsset> timeline;  // field "timeline": the asset's key
    std::vector<Binding> bindings;

    // Where the next play from stopped begins, in seconds (clamped into the timeline).
    void SetStartTime(double seconds);
    double StartTime() const { return startTime; }
    // Stopped: poses the bound objects at the start time and plays from there. Paused: resumes.
    // Playing: nothing.
    void Play();
    void Pause();   // playing only: holds the time and the pose
    void Resume();  // paused only
    void Stop();    // back to stopped at time 0; the objects keep their pose
    DirectorState State() const { return state; }
    bool IsPlaying() const { return state == DirectorState::Playing; }
    double Time() const { return time; }
    double Duration() const;
    // Binds (or, with null, unbinds) a binding name in code.
    void SetBinding(const std::string& name, GameObject* object);
    GameObject* GetBinding(const std::string& name) const;

    // One frame while playing and active: advances, poses, collects the markers passed; a
    // timeline that wraps with None stops at its end. Called by the animation system.
    void Evaluate(float deltaTime, std::vector<detail::PendingMarker>& markers);

    void Serialize(Fields& fields) override;

private:
    void ResolveTargets();
    void ApplyPose(float at);
    void CollectMarkers(double from, double to, bool includeFrom, std::vector<detail::PendingMarker>& markers);

    DirectorState state = DirectorState::Stopped;
    double startTime = 0.0;
    double time = 0.0;
    bool firstEvaluation = false;
    std::vector<Handle<GameObject>> targets;  // per track of the timeline
};

namespace detail {
// A marker passed this frame, delivered once every director has been evaluated. The timeline
// is held so that the marker outlives a director destroyed by an earlier delivery.
struct PendingMarker {
    Handle<PlayableDirector> director;
    Handle<GameObject> target;
    std::shared_ptr<const TimelineAsset> timeline;
    const TimelineMarker* marker = nullptr;
};
}  // namespace detail

}  // namespace engine
