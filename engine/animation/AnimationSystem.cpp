// Phase 6 for timelines and graphs: evaluate, then deliver.
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimatorMoveReceiver.h"
#include "engine/animation/GraphState.h"
#include "engine/animation/NotificationReceiver.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Each frame, evaluation fills three queues (markers, clipEvents, moved) and the deliver passes
// empty them again inside the same OnAnimate call. Deliver passes run callbacks that can change
// nearly anything, so they walk by index and resolve handles again rather than keep iterators.
// Directors are held by handle and drop out when stopped or gone. Graphs are raw pointers, so a
// graph must be removed before it dies.
AnimationSystem::AnimationSystem() = default;

// Graphs still here belong to owners that outlive the world: they are told their world is gone.
AnimationSystem::~AnimationSystem() {
    // A graph destroyed later finds no world in RemoveGraph and so does not reach for this system.
    for (detail::GraphState* graph : graphs) graph->world = nullptr;
}

AnimationSystem& AnimationSystem::Of(World& world) { return world.System<AnimationSystem>(); }

AnimationSystem* AnimationSystem::Find(const World& world) { return world.FindSystem<AnimationSystem>(); }

void AnimationSystem::AddGraph(detail::GraphState* graph) { graphs.push_back(graph); }

// Static, because the graph's world may already be null. Find is used instead of Of so that a
// removal cannot create the system.
void AnimationSystem::RemoveGraph(detail::GraphState* graph) {
    AnimationSystem* system = graph->world ? Find(*graph->world) : nullptr;
    if (system) std::erase(system->graphs, graph);
}

// A director already in the list keeps its place; a second entry would advance it twice in one
// frame.
void AnimationSystem::AddDirector(PlayableDirector& director) {
    const Handle<PlayableDirector> handle(&director);
    if (std::find(directors.begin(), directors.end(), handle) == directors.end()) directors.push_back(handle);
}

void AnimationSystem::OnAnimate(World&) {
    EvaluateDirectors();
    DeliverMarkers();
    // Runs after the marker receivers, so graph changes they make already count in this frame's
    // pose. Changes made by the clip event callbacks below wait for the next evaluation.
    EvaluateGraphs();
    DeliverClipEvents();
    DeliverAnimatorMoves();
}

void AnimationSystem::EvaluateDirectors() {
    const float dt = Time::DeltaTime();
    // Activation tracks run lifecycle code that may start directors: read by index, and only
    // the ones there when the pass began.
    const size_t count = directors.size();
    for (size_t i = 0; i < count; ++i)
        if (PlayableDirector* d = directors[i].Get()) d->Evaluate(dt, markers);
    std::erase_if(directors, [](const Handle<PlayableDirector>& h) {
        const PlayableDirector* d = h.Get();
        return !d || d->State() == DirectorState::Stopped;
    });
}

void AnimationSystem::DeliverMarkers() {
    for (size_t i = 0; i < markers.size(); ++i) {
        PlayableDirector* director = markers[i].director.Get();
        GameObject* target = markers[i].target.Get();
        if (!director || !target) continue;
        // The copy holds the timeline until the last receiver has run, even if a callback makes
        // the director let go of it.
        const std::shared_ptr<const TimelineAsset> timeline = markers[i].timeline;
        // Receivers may add components: index afresh on every step.
        for (size_t c = 0; c < target->Components().size(); ++c) {
            Component* component = target->Components()[c].get();
            if (component->IsDestroyed() || !markers[i].target.Get() || !markers[i].director.Get()) continue;
            if (auto* receiver = dynamic_cast<NotificationReceiver*>(component)) receiver->OnNotify(*director, *markers[i].marker);
        }
    }
    markers.clear();
}

void AnimationSystem::EvaluateGraphs() {
    const float dt = Time::DeltaTime();
    // Walks the list directly, so nothing called from Evaluate may add or remove graphs; passed
    // events only go into clipEvents here.
    for (detail::GraphState* graph : graphs) {
        if (!graph->Evaluate(dt, clipEvents)) continue;
        // Two graphs posing one animator still give it a single entry, and so one OnAnimatorMove
        // per receiver.
        if (std::find(moved.begin(), moved.end(), graph->animator) == moved.end()) moved.push_back(graph->animator);
    }
}

void AnimationSystem::DeliverClipEvents() {
    // A callback may play clips, destroy graphs or objects: the list is only read by index.
    for (size_t i = 0; i < clipEvents.size(); ++i) {
        Animator* animator = clipEvents[i].animator.Get();
        if (!animator) continue;
        // Shares ownership of the clip while the callbacks run, since one of them may drop its
        // other holders.
        const std::shared_ptr<AnimationClip> clip = clipEvents[i].clip;
        animator->DeliverEvent(clip->EventByIndex(clipEvents[i].eventIndex));
    }
    clipEvents.clear();
}

void AnimationSystem::DeliverAnimatorMoves() {
    const float dt = Time::DeltaTime();
    for (size_t i = 0; i < moved.size(); ++i) {
        Animator* animator = moved[i].Get();
        if (!animator) continue;
        GameObject& object = animator->GetGameObject();
        for (size_t c = 0; c < object.Components().size(); ++c) {
            Component* component = object.Components()[c].get();
            if (component->IsDestroyed() || !moved[i].Get()) continue;
            if (auto* receiver = dynamic_cast<AnimatorMoveReceiver*>(component)) receiver->OnAnimatorMove(*animator, dt);
        }
    }
    moved.clear();
}

}  // namespace engine
