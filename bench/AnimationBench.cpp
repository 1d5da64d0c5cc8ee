// Animation phase cost: 40 animated figures (12 animated parts each, position and rotation
// curves of 5 keys) held mid cross-fade between two looping clips: the animation pass alone
// (target 0.1 ms) and the whole frame around it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// With a rotation and a position curve per part and two clips per figure, this makes 40 x 12 x 2 x
// 2 = 1,920 curves in play.
constexpr int FIGURE_COUNT = 40;
constexpr int PART_COUNT = 12;

// Must match the hierarchy CrossFade40 builds under each figure's root: a "Body" child holding
// "Part0" to "Part11".
std::string PartPath(int part) { return "Body/Part" + std::to_string(part); }

std::shared_ptr<AnimationClip> MakeClip(float swing, float length) {
    Json curves = Json::array();
    for (int p = 0; p < PART_COUNT; ++p) {
        Json rotation = Json::array();
        Json position = Json::array();
        for (int k = 0; k < 5; ++k) {
            // Five keys split the clip into quarters: a length of 0.6 gives 0, 0.15, 0.3, 0.45 and
            // 0.6. The sign of s alternates, so a swing of 30 runs 30, -30, 30, -30, 30, and equal
            // first and last keys let the loop join without a jump.
            const float t = length * static_cast<float>(k) / 4.0f;
            const float s = (k % 2 == 0 ? 1.0f : -1.0f) * swing;
            rotation.push_back(Json::array({t, {s, 0.5f * s, 0.0f}}));
            position.push_back(Json::array({t, {0.0f, 0.01f * s, 0.1f * static_cast<float>(p)}}));
        }
        curves.push_back({{"path", PartPath(p)}, {"property", "rotation"}, {"interpolation", "smooth"}, {"keys", rotation}});
        curves.push_back({{"path", PartPath(p)}, {"property", "position"}, {"keys", position}});
    }
    Json events = Json::array({{{"time", 0.0}, {"function", "OnStartAnimation"}}, {{"time", length - 0.05f}, {"function", "OnEndAnimation"}}});
    return AnimationClip::FromJson({{"length", length}, {"loop", true}, {"curves", curves}, {"events", events}}, "bench");
}

struct Figure {
    AnimationGraph graph;
};

void CrossFade40(benchmark::State& state) {
    Time::SetHeadless(true);
    World world;
    world.CreateScene("Bench");
    // Each clip is built once and shared by all the figures' graphs.
    auto walk = MakeClip(30.0f, 1.0f);
    auto run = MakeClip(45.0f, 0.6f);
    // Declared after world, so the graphs are destroyed before the animators they were given as
    // outputs.
    std::vector<Figure> figures(FIGURE_COUNT);
    for (int i = 0; i < FIGURE_COUNT; ++i) {
        GameObject* root = world.CreateGameObject("Figure" + std::to_string(i));
        Transform* body = &world.CreateGameObject("Body", &root->GetTransform())->GetTransform();
        for (int p = 0; p < PART_COUNT; ++p) world.CreateGameObject("Part" + std::to_string(p), body);
        auto* animator = root->AddComponent<Animator>();
        AnimationGraph& graph = figures[static_cast<size_t>(i)].graph;
        graph = AnimationGraph::Create("graph " + root->name);
        AnimationNode mixer = graph.CreateMixer(2, true);
        graph.SetOutput(root->name + " output", animator, mixer);
        graph.Connect(graph.CreateClip(run), mixer, 0);
        graph.Connect(graph.CreateClip(walk), mixer, 1);
        // Nothing changes these weights afterwards, so the fade stays half-way and both clips keep
        // contributing in each measured pass.
        graph.SetInputWeight(mixer, 0, 0.5f);
        graph.SetInputWeight(mixer, 1, 0.5f);
        graph.Play();
    }
    world.RunFrame(Time::HEADLESS_FRAME);  // binds every clip once
    if (state.range(0) == 0) {
        // The animation pass alone, at the last frame's 1/30 s.
        for (auto _ : state) AnimationSystem::Of(world).OnAnimate(world);
    } else {
        for (auto _ : state) world.RunFrame(Time::HEADLESS_FRAME);
    }
}
// The argument picks the loop above: 0 times OnAnimate alone, 1 times the whole RunFrame. The
// difference between them is the cost of the rest of the frame.
BENCHMARK(CrossFade40)->Arg(0)->Arg(1)->ArgName("wholeFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
