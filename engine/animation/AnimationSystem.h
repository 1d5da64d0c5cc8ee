// AnimationSystem: the animation part of phase 6. Evaluates every playing animation graph of
// the world, in the order the graphs were made, then delivers the clip events they passed, in
// the order they were passed, so that no callback runs while a graph is half evaluated and a
// callback may change or destroy any graph. Shared by all worlds; each graph belongs to the
// world that was current when it was made.
#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

namespace detail {
struct GraphState;
struct PendingClipEvent;
}  // namespace detail

class AnimationSystem : public FrameSystem {
public:
    static AnimationSystem& Instance();

    void OnAnimate(World& world) override;

    // Graphs add and remove themselves.
    void AddGraph(World& world, detail::GraphState* graph);
    void RemoveGraph(detail::GraphState* graph);

private:
    AnimationSystem();
    ~AnimationSystem() override;
    void EvaluateGraphs(World& world);
    void DeliverClipEvents();

    std::vector<detail::GraphState*> graphs;
    std::vector<detail::PendingClipEvent> clipEvents;
};

}  // namespace engine
