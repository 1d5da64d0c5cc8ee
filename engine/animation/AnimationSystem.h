// AnimationSystem: the animation part of phase 6. First the timelines: every playing director
// of the world, in the order they started, then the markers they passed go to their
// receivers. Then the animation graphs: every playing graph, in the order the graphs were
// made, then the clip events they passed go to their receivers. Deliveries come after each
// pass, in the order things were passed, so no callback runs while a pass is half done and a
// callback may change or destroy anything. Last, every animator that a graph posed this frame
// hands its frame to the AnimatorMoveReceiver components on its object.
//
// Each world owns its animation (World::System): a graph belongs to the world it was made for,
// a director to the world of its own object. A graph that outlives its world is never evaluated
// again.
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
    AnimationSystem();
    ~AnimationSystem() override;

    // The world's animation, made (and put into the world's frame) on first use.
    static AnimationSystem& Of(World& world);
    // The world's animation, or null when it has made none.
    static AnimationSystem* Find(const World& world);

    void OnAnimate(World& world) override;

    // Graphs add themselves to the world they are made for, and remove themselves.
    void AddGraph(detail::GraphState* graph);
    static void RemoveGraph(detail::GraphState* graph);
    // Directors add themselves when they start; stopped or destroyed ones drop out.
    void AddDirector(PlayableDirector& director);

    size_t GraphCount() const { return graphs.size(); }
    size_t DirectorCount() const { return directors.size(); }

private:
    void EvaluateDirectors();
    void DeliverMarkers();
    void EvaluateGraphs();
    void DeliverClipEvents();
    void DeliverAnimatorMoves();

    std::vector<Handle<PlayableDirector>> directors;
    std::vector<detail::PendingMarker> markers;
    std::vector<detail::GraphState*> graphs;
    std::vector<detail::PendingClipEvent> clipEvents;
    std::vector<Handle<Animator>> moved;  // posed this frame, each once
};

}  // namespace engine
