// AnimationSystem: the animation part of phase 6. First the timelines: every playing director
// of the world, in the order they started, then the markers they passed go to their
// receivers. Then the animation graphs: every playing graph, in the order the graphs were
// made, then the clip events they passed go to their receivers. Deliveries come after each
// pass, in the order things were passed, so no callback runs while a pass is half done and a
// callback may change or destroy anything. Last, every animator that a graph posed this frame
// hands its frame to the AnimatorMoveReceiver components on its object. Shared by all worlds;
// each graph and director
// belongs to the world that was current when it was made or started.
#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;
class PlayableDirector;

namespace detail {
struct GraphState;
struct PendingClipEvent;
struct PendingMarker;
}  // namespace detail

class AnimationSystem : public FrameSystem {
public:
    static AnimationSystem& Instance();

    void OnAnimate(World& world) override;

    // Graphs add and remove themselves.
    void AddGraph(World& world, detail::GraphState* graph);
    void RemoveGraph(detail::GraphState* graph);
    // Directors add themselves when they start; stopped or destroyed ones drop out.
    void AddDirector(World& world, PlayableDirector& director);

private:
    AnimationSystem();
    ~AnimationSystem() override;
    void EvaluateDirectors(World& world);
    void DeliverMarkers();
    void EvaluateGraphs(World& world);
    void DeliverClipEvents();
    void DeliverAnimatorMoves();

    struct DirectorEntry {
        World* world = nullptr;
        Handle<PlayableDirector> director;
    };
    std::vector<DirectorEntry> directors;
    std::vector<detail::PendingMarker> markers;
    std::vector<detail::GraphState*> graphs;
    std::vector<detail::PendingClipEvent> clipEvents;
    std::vector<Handle<Animator>> moved;  // posed this frame, each once
};

}  // namespace engine
