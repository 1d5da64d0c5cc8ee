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

AnimationSystem& AnimationSystem::Instance() {
    static AnimationSystem system;
    return system;
}

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::AddGraph(World& world, detail::GraphState* graph) {
    world.AddSystem(this);
    graphs.push_back(graph);
}

void AnimationSystem::RemoveGraph(detail::GraphState* graph) {
    graphs.erase(std::remove(graphs.begin(), graphs.end(), graph), graphs.end());
}

void AnimationSystem::AddDirector(World& world, PlayableDirector& director) {
    world.AddSystem(this);
    const Handle<PlayableDirector> handle(&director);
    for (const DirectorEntry& e : directors)
        if (e.director == handle) return;
    directors.push_back({&world, handle});
}

void AnimationSystem::OnAnimate(World& world) {
    EvaluateDirectors(world);
    DeliverMarkers();
    EvaluateGraphs(world);
    DeliverClipEvents();
    DeliverAnimatorMoves();
}

void AnimationSystem::EvaluateDirectors(World& world) {
    const float dt = Time::DeltaTime();
    // Activation tracks run lifecycle code that may start directors: read by index, and only
    // the ones there when the pass began.
    const size_t count = directors.size();
    for (size_t i = 0; i < count; ++i) {
        if (directors[i].world != &world) continue;
        if (PlayableDirector* d = directors[i].director.Get()) d->Evaluate(dt, markers);
    }
    directors.erase(std::remove_if(directors.begin(), directors.end(),
                                   [](const DirectorEntry& e) {
                                       const PlayableDirector* d = e.director.Get();
                                       return !d || d->State() == DirectorState::Stopped;
                                   }),
                    directors.end());
}

void AnimationSystem::DeliverMarkers() {
    for (size_t i = 0; i < markers.size(); ++i) {
        PlayableDirector* director = markers[i].director.Get();
        GameObject* target = markers[i].target.Get();
        if (!director || !target) continue;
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

void AnimationSystem::EvaluateGraphs(World& world) {
    const float dt = Time::DeltaTime();
    for (detail::GraphState* graph : graphs) {
        if (graph->world != &world || !graph->Evaluate(dt, clipEvents)) continue;
        if (std::find(moved.begin(), moved.end(), graph->animator) == moved.end()) moved.push_back(graph->animator);
    }
}

void AnimationSystem::DeliverClipEvents() {
    // A callback may play clips, destroy graphs or objects: the list is only read by index.
    for (size_t i = 0; i < clipEvents.size(); ++i) {
        Animator* animator = clipEvents[i].animator.Get();
        if (!animator) continue;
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
