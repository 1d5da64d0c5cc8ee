// The inside of an AnimationGraph: its nodes, output and per-frame evaluation. Only the graph
// and the animation system use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"

namespace engine {

class World;

namespace detail {

// A clip event passed this frame, delivered once every graph has been evaluated. The clip is
// held so that the event outlives a node or graph destroyed by an earlier delivery.
struct PendingClipEvent {
    Handle<Animator> animator;
    std::shared_ptr<AnimationClip> clip;
    uint32_t eventIndex = 0;
};

struct GraphNode {
    enum class Kind : uint8_t { Free, Clip, Mixer };
    struct Input {
        int32_t node = -1;
        float weight = 0.0f;
    };

    Kind kind = Kind::Free;
    uint32_t generation = 1;
    PlayState playState = PlayState::Playing;
    double time = 0.0;
    float speed = 1.0f;
    bool fresh = true;  // not evaluated since it was made or moved: its start time's events are due
    bool normalize = false;
    std::shared_ptr<AnimationClip> clip;
    std::vector<Input> inputs;
    int32_t parent = -1;  // the mixer it feeds
    int32_t parentInput = -1;
};

struct GraphState {
    uint32_t serial = 0;
    std::string name;
    World* world = nullptr;  // null once its world has gone
    bool playing = false;
    std::vector<GraphNode> nodes;
    std::vector<uint32_t> freeNodes;
    std::string outputName;
    Handle<Animator> animator;
    int32_t outputSource = -1;
    // Frame buffers, reused.
    std::vector<Animator::ClipLayer> layers;
    std::vector<uint32_t> passed;

    GraphNode* Find(AnimationNode node);
    const GraphNode* Find(AnimationNode node) const;
    AnimationNode HandleOf(int32_t index) const;

    // One frame: advance the nodes under the output by deltaTime, collect the events they pass
    // into events, and write the pose onto the animator. Nothing unless the graph plays and
    // its animator is live, active and enabled; true when it wrote a pose.
    bool Evaluate(float deltaTime, std::vector<PendingClipEvent>& events);

private:
    void Visit(int32_t index, float weight, float rate, bool advancing, float deltaTime, std::vector<PendingClipEvent>& events);
};

}  // namespace detail
}  // namespace engine
