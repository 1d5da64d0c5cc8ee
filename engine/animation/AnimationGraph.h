// AnimationGraph: a small tree of animation nodes that plays on one Animator. Clip nodes play
// a clip (local time, speed, play state; a negative speed plays it backwards); mixer nodes
// blend their inputs by weight; the output hands the blend of the source node to the
// animator. The animation system evaluates every playing graph once per frame, in phase 6,
// on scaled time: times advance, clip events that the clip nodes pass are collected, the pose
// is written; then the events are delivered (after every graph has been evaluated).
//
//   graph = AnimationGraph::Create("graph Player");
//   AnimationNode mixer = graph.CreateMixer(2, true);
//   graph.SetOutput("Player output", animator, mixer);
//   AnimationNode walk = graph.CreateClip(AnimationClip::Load("Animations/Player/Walk"));
//   graph.Connect(walk, mixer, 0);
//   graph.SetInputWeight(mixer, 0, 1.0f);
//   graph.Play();
//
// The graph object owns everything in it: destroying it (or its owner) ends it. Nodes are
// small ids; a destroyed node, or one of a destroyed graph, reads as invalid and every
// operation on it does nothing. Only clip nodes and mixers that are connected to the output
// (directly or through mixers) advance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Animator;
class World;

namespace detail {
struct GraphState;
}

enum class PlayState { Playing, Paused };

struct AnimationNode {
    uint32_t graph = 0;  // serial of the graph; 0 for none
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return graph == 0; }
    bool operator==(const AnimationNode&) const = default;
};

class AnimationGraph {
public:
    AnimationGraph();  // no graph: IsValid is false
    ~AnimationGraph();
    AnimationGraph(AnimationGraph&& other) noexcept;
    AnimationGraph& operator=(AnimationGraph&& other) noexcept;
    AnimationGraph(const AnimationGraph&) = delete;
    AnimationGraph& operator=(const AnimationGraph&) = delete;

    // A new, stopped graph, evaluated by the given world (a component passes its own), or by
    // the current one. Made with no world, it is never evaluated (logged).
    static AnimationGraph Create(std::string name, World* world);
    static AnimationGraph Create(std::string name);
    bool IsValid() const { return state != nullptr; }
    // Ends the graph and every node in it. Safe to repeat.
    void Destroy();
    const std::string& Name() const;

    void Play();
    void Stop();  // no more evaluation until Play; times and weights are kept
    bool IsPlaying() const;

    // A clip node at local time 0, speed 1, playing. Null (logged) without a clip.
    AnimationNode CreateClip(std::shared_ptr<AnimationClip> clip);
    // A mixer with inputCount empty inputs at weight 0. With normalizeWeights the weights of
    // its connected inputs are scaled to add up to 1 (when they add up to more than 0).
    AnimationNode CreateMixer(int inputCount, bool normalizeWeights);
    bool IsValid(AnimationNode node) const;
    // Disconnects the node from its output and its inputs, then ends it.
    void DestroyNode(AnimationNode node);

    // Feeds the source node into an empty input of a mixer. False (logged) when either node is
    // invalid, the input does not exist or is taken, the source already feeds something, or the
    // connection would make a loop.
    bool Connect(AnimationNode source, AnimationNode mixer, int input);
    // Empties a mixer input (its weight stays). Nothing when it is empty.
    void Disconnect(AnimationNode mixer, int input);
    AnimationNode GetInput(AnimationNode mixer, int input) const;
    int InputCount(AnimationNode mixer) const;
    void SetInputWeight(AnimationNode mixer, int input, float weight);  // clamped to 0 or more
    float GetInputWeight(AnimationNode mixer, int input) const;

    // Scales how fast the node and everything below it advance (negative: backwards).
    void SetSpeed(AnimationNode node, float speed);
    float GetSpeed(AnimationNode node) const;
    // Local time in seconds; it keeps counting past the end of a clip that does not loop.
    double GetTime(AnimationNode node) const;
    // Moves the node to a local time; its next evaluation takes that time's events, as a first one.
    void SetTime(AnimationNode node, double time);
    // A paused node, and everything below it, holds its time.
    void PlayNode(AnimationNode node);
    void PauseNode(AnimationNode node);
    PlayState GetPlayState(AnimationNode node) const;
    // The clip of a clip node, or null.
    const std::shared_ptr<AnimationClip>& GetClip(AnimationNode node) const;

    // Binds the graph's output to an animator, fed by source (a null source feeds nothing).
    void SetOutput(std::string name, Animator* animator, AnimationNode source);
    AnimationNode OutputSource() const;

private:
    std::unique_ptr<detail::GraphState> state;
};

}  // namespace engine
