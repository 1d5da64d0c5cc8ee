// Graph building and node operations. Every operation checks its nodes and does nothing on
// invalid ones, so code that holds nodes of a destroyed graph stays safe.
#include "engine/animation/AnimationGraph.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/GraphState.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using detail::GraphNode;

namespace {
// Builds and edits a tree of clip and mixer nodes that feeds one output. The nodes sit in slots of
// a heap-held GraphState, and callers name them by AnimationNode, which nearly every operation
// first resolves through Find. Each link is stored twice, as the mixer's input and as the child's
// parent, so Connect, Disconnect and DestroyNode must change both sides together. A node feeds one
// mixer input or the output, not both. A graph made with a world is registered with that world's
// AnimationSystem by the address of its state, and Destroy takes it off again.
const std::string NO_NAME;
const std::shared_ptr<AnimationClip> NO_CLIP;
}  // namespace

AnimationGraph::AnimationGraph() = default;
AnimationGraph::~AnimationGraph() { Destroy(); }
// Only the owning pointer moves. The GraphState keeps its address, so its registration with the
// AnimationSystem stays right, and the moved-from graph has no state and ignores later calls.
AnimationGraph::AnimationGraph(AnimationGraph&& other) noexcept : state(std::move(other.state)) {}

AnimationGraph& AnimationGraph::operator=(AnimationGraph&& other) noexcept {
    // Without this test, moving a graph onto itself would destroy it.
    if (this != &other) {
        // The old state has to be unregistered before it is freed; assigning the pointer alone
        // would free it while the system still knew its address.
        Destroy();
        state = std::move(other.state);
    }
    return *this;
}

AnimationGraph AnimationGraph::Create(std::string name) { return Create(std::move(name), World::Current()); }

AnimationGraph AnimationGraph::Create(std::string name, World* world) {
    static std::atomic<uint32_t> nextSerial{1};
    AnimationGraph graph;
    graph.state = std::make_unique<detail::GraphState>();
    graph.state->serial = nextSerial++;
    graph.state->name = std::move(name);
    graph.state->world = world;
    // The system receives a bare pointer while this graph keeps ownership, so the state may not be
    // freed without RemoveGraph.
    if (world) AnimationSystem::Of(*world).AddGraph(graph.state.get());
    else Log::Error("AnimationGraph '{0}': made with no world; it is never evaluated", graph.state->name);
    return graph;
}

void AnimationGraph::Destroy() {
    if (!state) return;
    // Unregister first, then free. Calling Destroy twice is harmless, as the state is null the
    // second time.
    AnimationSystem::RemoveGraph(state.get());
    state.reset();
}

// Returned by reference, so the fallback must be an object that outlives the call; a temporary
// would dangle.
const std::string& AnimationGraph::Name() const { return state ? state->name : NO_NAME; }

void AnimationGraph::Play() {
    if (state) state->playing = true;
}

void AnimationGraph::Stop() {
    if (state) state->playing = false;
}

bool AnimationGraph::IsPlaying() const { return state && state->playing; }

namespace {
// A fresh node of this kind in a free slot (or a new one), keeping the slot's generation.
int32_t NewNode(detail::GraphState& s, GraphNode::Kind kind) {
    int32_t index = 0;
    if (!s.freeNodes.empty()) {
        index = static_cast<int32_t>(s.freeNodes.back());
        s.freeNodes.pop_back();
    } else {
        s.nodes.emplace_back();
        index = static_cast<int32_t>(s.nodes.size() - 1);
    }
    GraphNode& node = s.nodes[static_cast<size_t>(index)];
    // Resetting the slot would also put its generation back to the default. The count raised by
    // DestroyNode is what sets this node apart from earlier ones in the same slot.
    const uint32_t generation = node.generation;
    node = GraphNode();
    node.generation = generation;
    node.kind = kind;
    return index;
}
}  // namespace

AnimationNode AnimationGraph::CreateClip(std::shared_ptr<AnimationClip> clip) {
    if (!state) return {};
    // Checked before NewNode, so a refused call takes up no slot.
    if (!clip) {
        Log::Error("AnimationGraph '{0}': a clip node needs a clip", state->name);
        return {};
    }
    const int32_t index = NewNode(*state, GraphNode::Kind::Clip);
    state->nodes[static_cast<size_t>(index)].clip = std::move(clip);
    return state->HandleOf(index);
}

AnimationNode AnimationGraph::CreateMixer(int inputCount, bool normalizeWeights) {
    if (!state) return {};
    const int32_t index = NewNode(*state, GraphNode::Kind::Mixer);
    GraphNode& node = state->nodes[static_cast<size_t>(index)];
    node.normalize = normalizeWeights;
    // A negative count gives a mixer with no inputs, to which Connect refuses every index.
    node.inputs.resize(static_cast<size_t>(std::max(inputCount, 0)));
    return state->HandleOf(index);
}

bool AnimationGraph::IsValid(AnimationNode node) const { return state && state->Find(node); }

// Removes one node and leaves its neighbours alive: the mixer above gets an empty input that keeps
// its weight, and the children lose their parent and can be connected elsewhere.
void AnimationGraph::DestroyNode(AnimationNode node) {
    GraphNode* n = state ? state->Find(node) : nullptr;
    if (!n) return;
    const auto index = static_cast<int32_t>(node.index);
    if (n->parent >= 0) state->nodes[static_cast<size_t>(n->parent)].inputs[static_cast<size_t>(n->parentInput)].node = -1;
    for (GraphNode::Input& in : n->inputs)
        if (in.node >= 0) {
            state->nodes[static_cast<size_t>(in.node)].parent = -1;
            state->nodes[static_cast<size_t>(in.node)].parentInput = -1;
        }
    // Otherwise the output would follow this index to whatever node takes the slot next.
    if (state->outputSource == index) state->outputSource = -1;
    // Read before the reset wipes it. The raised number marks nodes of the old generation as gone
    // once the slot is reused.
    const uint32_t generation = n->generation + 1;
    *n = GraphNode();
    n->generation = generation;
    state->freeNodes.push_back(node.index);
}

bool AnimationGraph::Connect(AnimationNode source, AnimationNode mixer, int input) {
    GraphNode* from = state ? state->Find(source) : nullptr;
    GraphNode* to = state ? state->Find(mixer) : nullptr;
    const char* problem = nullptr;
    // The null test must come first, since the later branches read through both pointers. The
    // first problem found is the one logged.
    if (!from || !to) problem = "a node is not valid";
    else if (to->kind != GraphNode::Kind::Mixer) problem = "only a mixer takes inputs";
    else if (input < 0 || input >= static_cast<int>(to->inputs.size())) problem = "the mixer has no such input";
    else if (to->inputs[static_cast<size_t>(input)].node >= 0) problem = "the input is taken";
    else if (from->parent >= 0 || state->outputSource == static_cast<int32_t>(source.index)) problem = "the source already feeds something";
    // Climbs from the mixer to the root looking for the source. If mixer A already feeds mixer B,
    // connecting B into A starts at A, reaches its parent B and is refused. Connecting a node to
    // itself is caught on the first step. The climb ends because this very check keeps the parent
    // links free of loops.
    for (int32_t up = to ? static_cast<int32_t>(mixer.index) : -1; !problem && up >= 0; up = state->nodes[static_cast<size_t>(up)].parent)
        if (up == static_cast<int32_t>(source.index)) problem = "the connection would make a loop";
    if (problem) {
        Log::Error("AnimationGraph '{0}': cannot connect to input {1}: {2}", Name(), input, problem);
        return false;
    }
    // Nothing is written until every check has passed, so a refused connection leaves the graph as
    // it was.
    to->inputs[static_cast<size_t>(input)].node = static_cast<int32_t>(source.index);
    from->parent = static_cast<int32_t>(mixer.index);
    from->parentInput = input;
    return true;
}

// Cuts the link only: the child node lives on, and the input keeps its weight for whatever is
// connected there next.
void AnimationGraph::Disconnect(AnimationNode mixer, int input) {
    GraphNode* m = state ? state->Find(mixer) : nullptr;
    if (!m || input < 0 || input >= static_cast<int>(m->inputs.size())) return;
    int32_t& child = m->inputs[static_cast<size_t>(input)].node;
    if (child < 0) return;
    state->nodes[static_cast<size_t>(child)].parent = -1;
    state->nodes[static_cast<size_t>(child)].parentInput = -1;
    // This is a reference to the input's own field and served as the index above, so it is cleared
    // last.
    child = -1;
}

AnimationNode AnimationGraph::GetInput(AnimationNode mixer, int input) const {
    const GraphNode* m = state ? state->Find(mixer) : nullptr;
    if (!m || input < 0 || input >= static_cast<int>(m->inputs.size())) return {};
    return state->HandleOf(m->inputs[static_cast<size_t>(input)].node);
}

int AnimationGraph::InputCount(AnimationNode mixer) const {
    const GraphNode* m = state ? state->Find(mixer) : nullptr;
    return m ? static_cast<int>(m->inputs.size()) : 0;
}

void AnimationGraph::SetInputWeight(AnimationNode mixer, int input, float weight) {
    GraphNode* m = state ? state->Find(mixer) : nullptr;
    if (!m || input < 0 || input >= static_cast<int>(m->inputs.size())) return;
    // There is no upper limit: a weight of 3 is stored as 3.
    m->inputs[static_cast<size_t>(input)].weight = weight > 0.0f ? weight : 0.0f;  // NaN too goes to 0
}

float AnimationGraph::GetInputWeight(AnimationNode mixer, int input) const {
    const GraphNode* m = state ? state->Find(mixer) : nullptr;
    if (!m || input < 0 || input >= static_cast<int>(m->inputs.size())) return 0.0f;
    return m->inputs[static_cast<size_t>(input)].weight;
}

// Negative speeds are accepted; NaN and infinity become 0.
void AnimationGraph::SetSpeed(AnimationNode node, float speed) {
    if (GraphNode* n = state ? state->Find(node) : nullptr) n->speed = std::isfinite(speed) ? speed : 0.0f;
}

float AnimationGraph::GetSpeed(AnimationNode node) const {
    const GraphNode* n = state ? state->Find(node) : nullptr;
    return n ? n->speed : 0.0f;
}

double AnimationGraph::GetTime(AnimationNode node) const {
    const GraphNode* n = state ? state->Find(node) : nullptr;
    return n ? n->time : 0.0;
}

void AnimationGraph::SetTime(AnimationNode node, double time) {
    GraphNode* n = state ? state->Find(node) : nullptr;
    // A time that is not finite is ignored and the old one kept, unlike SetSpeed, which falls back
    // to 0.
    if (!n || !std::isfinite(time)) return;
    n->time = time;
    n->fresh = true;
}

void AnimationGraph::PlayNode(AnimationNode node) {
    if (GraphNode* n = state ? state->Find(node) : nullptr) n->playState = PlayState::Playing;
}

void AnimationGraph::PauseNode(AnimationNode node) {
    if (GraphNode* n = state ? state->Find(node) : nullptr) n->playState = PlayState::Paused;
}

PlayState AnimationGraph::GetPlayState(AnimationNode node) const {
    const GraphNode* n = state ? state->Find(node) : nullptr;
    // An invalid node reads as paused; use IsValid to tell the two apart.
    return n ? n->playState : PlayState::Paused;
}

const std::shared_ptr<AnimationClip>& AnimationGraph::GetClip(AnimationNode node) const {
    const GraphNode* n = state ? state->Find(node) : nullptr;
    return n ? n->clip : NO_CLIP;
}

// A graph has one output, so each call replaces the name, animator and source together. With an
// invalid source, or one that already feeds a mixer, the name and animator are still stored but
// the source becomes -1, dropping the earlier one.
void AnimationGraph::SetOutput(std::string name, Animator* animator, AnimationNode source) {
    if (!state) return;
    GraphNode* s = state->Find(source);
    // The counterpart of the output test in Connect; together they keep a node from feeding both a
    // mixer and the output.
    if (s && s->parent >= 0) {
        Log::Error("AnimationGraph '{0}': output '{1}': the source already feeds a mixer", state->name, name);
        s = nullptr;
    }
    state->outputName = std::move(name);
    state->animator = Handle<Animator>(animator);
    state->outputSource = s ? static_cast<int32_t>(source.index) : -1;
}

AnimationNode AnimationGraph::OutputSource() const { return state ? state->HandleOf(state->outputSource) : AnimationNode{}; }

}  // namespace engine
