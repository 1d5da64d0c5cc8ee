// Graph evaluation: a walk from the output through the mixers, advancing times, collecting
// crossed clip events and gathering weighted clip layers for the animator.
#include "engine/animation/GraphState.h"

#include "engine/animation/ClipEventScan.h"

namespace engine::detail {

// Turns a graph's node tree into weighted clip layers once per frame. Evaluate clears the layer
// buffer, lets Visit walk down from the output source, then hands the layers to the animator;
// crossed clip events go into the caller's list for later delivery. A handle carries the graph's
// serial, a slot index and a generation, and Find gives null when one of them does not match or
// the slot is free.
GraphNode* GraphState::Find(AnimationNode node) {
    if (node.graph != serial || node.index >= nodes.size()) return nullptr;
    GraphNode& n = nodes[node.index];
    return n.kind != GraphNode::Kind::Free && n.generation == node.generation ? &n : nullptr;
}

const GraphNode* GraphState::Find(AnimationNode node) const { return const_cast<GraphState*>(this)->Find(node); }

AnimationNode GraphState::HandleOf(int32_t index) const {
    if (index < 0) return {};
    return {serial, static_cast<uint32_t>(index), nodes[static_cast<size_t>(index)].generation};
}

bool GraphState::Evaluate(float deltaTime, std::vector<PendingClipEvent>& events) {
    if (!playing || outputSource < 0) return false;
    Animator* target = animator.Get();
    if (!target || !target->IsActiveAndEnabled()) return false;
    layers.clear();
    Visit(outputSource, 1.0f, 1.0f, true, deltaTime, events);
    target->ApplyLayers(layers);
    return true;
}

void GraphState::Visit(int32_t index, float weight, float rate, bool advancing, float deltaTime,
                       std::vector<PendingClipEvent>& events) {
    GraphNode& node = nodes[static_cast<size_t>(index)];
    // A mixer that is not playing stops time for everything under it, yet the clips there still
    // add their layers, so the pose holds.
    advancing = advancing && node.playState == PlayState::Playing;
    rate *= node.speed;
    if (advancing) {
        const double from = node.time;
        // Speeds multiply down the tree: under a mixer at 2, a clip at 0.5 moves by exactly
        // deltaTime.
        node.time += static_cast<double>(deltaTime) * rate;
        if (node.kind == GraphNode::Kind::Clip) {
            passed.clear();
            ClipEventScan{node.clip.get(), from, node.time, node.fresh}.Run(passed);
            for (uint32_t e : passed) events.push_back({animator, node.clip, e});
        }
        node.fresh = false;
    }
    if (node.kind == GraphNode::Kind::Clip) {
        layers.push_back({node.clip.get(), node.clip->ClipTime(node.time), weight});
        return;
    }
    float total = 0.0f;
    for (const GraphNode::Input& in : node.inputs)
        if (in.node >= 0) total += in.weight;
    // With normalize, weights 1 and 3 give a scale of 0.25, so the inputs count 0.25 and 0.75; a
    // total of 0 keeps the scale at 1 and avoids a division by zero.
    const float scale = node.normalize && total > 0.0f ? 1.0f / total : 1.0f;
    // Index loop: the walk adds no nodes, but keep no reference across the recursion anyway.
    for (size_t i = 0; i < nodes[static_cast<size_t>(index)].inputs.size(); ++i) {
        const GraphNode::Input in = nodes[static_cast<size_t>(index)].inputs[i];
        if (in.node >= 0) Visit(in.node, weight * in.weight * scale, rate, advancing, deltaTime, events);
    }
}

}  // namespace engine::detail
