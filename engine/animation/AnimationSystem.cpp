// Phase 6 for graphs: evaluate, then deliver.
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/GraphState.h"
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

void AnimationSystem::OnAnimate(World& world) {
    EvaluateGraphs(world);
    DeliverClipEvents();
}

void AnimationSystem::EvaluateGraphs(World& world) {
    const float dt = Time::DeltaTime();
    for (detail::GraphState* graph : graphs)
        if (graph->world == &world) graph->Evaluate(dt, clipEvents);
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

}  // namespace engine
