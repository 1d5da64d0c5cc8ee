// Animation graphs in a running world: clip events per frame and their receivers, weighted
// blending, speeds and backwards play, time scale 0, stopping, pausing and invalid nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct Listener : Component {};

// A figure with an arm; the animator on the figure.
class Graphs : public ::testing::Test {
protected:
    TestWorld t;
    GameObject* figure = t.Create("Figure");
    Transform* arm = &t.Create("Arm", &figure->GetTransform())->GetTransform();
    Animator* animator = figure->AddComponent<Animator>();
    Listener* listener = figure->AddComponent<Listener>();
    AnimationGraph graph = AnimationGraph::Create("graph Figure");
    AnimationNode mixer = graph.CreateMixer(2, true);
    std::vector<std::string> heard;
    int frame = 0;

    void SetUp() override {
        arm->SetLocalPosition({0.0f, 0.0f, 2.0f});
        graph.SetOutput("Figure output", animator, mixer);
        graph.SetInputWeight(mixer, 0, 1.0f);
        graph.Play();
    }

    void Listen(const std::string& function, Component* owner = nullptr) {
        animator->AddEventReceiver(owner ? *owner : *listener, function, [this](const AnimationEvent& e) {
            heard.push_back(e.functionName + (e.stringParameter.empty() ? "" : ":" + e.stringParameter) + "@" + std::to_string(frame));
        });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            t.Step();
        }
    }
    AnimationNode Play(const std::shared_ptr<AnimationClip>& clip, int input = 0) {
        AnimationNode node = graph.CreateClip(clip);
        graph.Connect(node, mixer, input);
        return node;
    }
};

// 1 s clip: events "start" at 0, "mid" at 0.5, "end" at 1.
std::shared_ptr<AnimationClip> EventClip(bool loop) {
    return AnimationClip::FromJson({{"length", 1.0},
                                    {"loop", loop},
                                    {"events", Json::array({{{"time", 0.0}, {"function", "start"}},
                                                            {{"time", 0.5}, {"function", "mid"}},
                                                            {{"time", 1.0}, {"function", "end"}}})}},
                                   "events");
}

// A clip holding the arm at one position (and, optionally, one yaw).
std::shared_ptr<AnimationClip> HoldClip(glm::vec3 position, float yaw = -1.0f) {
    Json curves = Json::array({{{"path", "Arm"}, {"property", "position"}, {"keys", Json::array({Json::array({0, {position.x, position.y, position.z}})})}}});
    if (yaw >= 0.0f)
        curves.push_back({{"path", "Arm"}, {"property", "rotation"}, {"keys", Json::array({Json::array({0, {0, yaw, 0}})})}});
    return AnimationClip::FromJson({{"length", 1.0}, {"loop", true}, {"curves", curves}}, "hold");
}

// The arm's x from 0 to 1 over a clip of 1 s.
std::shared_ptr<AnimationClip> SlideClip(bool loop, const char* interpolation = "linear") {
    return AnimationClip::FromJson(
        {{"length", 1.0},
         {"loop", loop},
         {"curves", Json::array({{{"path", "Arm"}, {"property", "position"}, {"interpolation", interpolation},
                                  {"keys", Json::array({Json::array({0, {0, 0, 0}}), Json::array({1, {1, 0, 0}})})}}})}},
        "slide");
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : " ") + s;
    return out;
}

}  // namespace

TEST_F(Graphs, ClipEventsArriveInTheFrameThatPassesThem) {
    struct Case {
        const char* what;
        bool loop;
        float clipSpeed, mixerSpeed;
        int frames;
        const char* expected;
    };
    // Frames are 1/30 s: 0.5 s is frame 15, 1 s frame 30.
    const Case cases[] = {
        {"looping", true, 1.0f, 1.0f, 35, "start@1 mid@15 end@30 start@30"},
        {"not looping: once, then no more", false, 1.0f, 1.0f, 70, "start@1 mid@15 end@30"},
        {"backwards: mirrored", true, -1.0f, 1.0f, 35, "end@1 mid@15 start@30 end@30"},
        {"double speed", true, 2.0f, 1.0f, 16, "start@1 mid@8 end@15 start@15"},
        {"the mixer's speed scales its inputs", true, 1.0f, 2.0f, 16, "start@1 mid@8 end@15 start@15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        frame = 0;
        graph.Disconnect(mixer, 0);
        AnimationNode node = Play(EventClip(c.loop));
        graph.SetSpeed(node, c.clipSpeed);
        graph.SetSpeed(mixer, c.mixerSpeed);
        Listen("start");
        Listen("mid");
        Listen("end");
        Run(c.frames);
        EXPECT_EQ(Joined(heard), c.expected);
        animator->RemoveEventReceivers(*listener);
    }
}

TEST_F(Graphs, EventsGoByNameToLiveReceiversOnly) {
    auto clip = EventClip(true);
    clip->AddEvent({0.2f, "nobody", "listens"});
    Listener* other = figure->AddComponent<Listener>();
    Listener* doomed = figure->AddComponent<Listener>();
    Listen("mid");
    Listen("mid", other);
    Listen("mid", doomed);
    // The first receiver of "end" destroys the owner of the second: it is not called.
    animator->AddEventReceiver(*listener, "end", [&](const AnimationEvent&) { t.world.Destroy(doomed); });
    Listen("end", doomed);
    Play(clip);
    t.log.Clear();
    Run(20);
    EXPECT_EQ(Joined(heard), "mid@15 mid@15 mid@15");
    heard.clear();
    // Events added while the clip plays count from their time on.
    clip->AddEvent({0.6f, "late", "added"});
    Listen("late");
    Run(30);
    // "end" at frame 30 reached only the destroyer; the destroyed owner hears nothing more.
    EXPECT_EQ(Joined(heard), "mid@45 mid@45 late:added@48");
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(Graphs, WeightedInputsBlendTowardsTheRestPoseBelowOne) {
    struct Case {
        bool normalize;
        float a, b;
        glm::vec3 expected;
    };
    // Clip A holds the arm at (2, 0, 0), clip B at (0, 4, 0); the arm rests at (0, 0, 2).
    const Case cases[] = {
        {true, 1.0f, 0.0f, {2, 0, 0}},          {true, 1.0f, 1.0f, {1, 2, 0}},
        {true, 0.25f, 0.75f, {0.5f, 3, 0}},     {true, 2.0f, 2.0f, {1, 2, 0}},
        {false, 0.5f, 0.0f, {1, 0, 1}},         {false, 0.25f, 0.25f, {0.5f, 1, 1}},
        {false, 1.5f, 0.5f, {1.5f, 1, 0}},  // more than 1 in all is scaled down to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.normalize << " " << c.a << " " << c.b);
        graph.DestroyNode(mixer);
        mixer = graph.CreateMixer(2, c.normalize);
        graph.SetOutput("Figure output", animator, mixer);
        Play(HoldClip({2, 0, 0}), 0);
        Play(HoldClip({0, 4, 0}), 1);
        graph.SetInputWeight(mixer, 0, c.a);
        graph.SetInputWeight(mixer, 1, c.b);
        t.Step();
        const glm::vec3 p = arm->LocalPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
    // A channel only one input animates blends with the rest pose for the other's share.
    graph.DestroyNode(mixer);
    mixer = graph.CreateMixer(2, true);
    graph.SetOutput("Figure output", animator, mixer);
    Play(HoldClip({2, 0, 0}, 90.0f), 0);
    Play(HoldClip({0, 4, 0}), 1);
    graph.SetInputWeight(mixer, 0, 0.5f);
    graph.SetInputWeight(mixer, 1, 0.5f);
    t.Step();
    EXPECT_NEAR(arm->LocalEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(Graphs, ClipsSampleForwardsBackwardsAndHoldTheirEnds) {
    struct Case {
        const char* what;
        bool loop;
        const char* interpolation;
        float speed;
        double startTime;
        int frames;
        float x;
    };
    const Case cases[] = {
        {"linear, half way", false, "linear", 1.0f, 0.0, 15, 0.5f},
        {"smooth, flat at the end keys", false, "smooth", 1.0f, 0.25 - 1.0 / 30.0, 1, 0.15625f},
        {"past the end holds the end", false, "linear", 1.0f, 0.0, 45, 1.0f},
        {"a loop wraps", true, "linear", 1.0f, 0.0, 36, 0.2f},
        {"backwards starts at the end", false, "linear", -1.0f, 0.0, 3, 0.9f},
        {"backwards past the start holds the start", false, "linear", -1.0f, 0.0, 45, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        graph.Disconnect(mixer, 0);
        AnimationNode node = Play(SlideClip(c.loop, c.interpolation));
        graph.SetSpeed(node, c.speed);
        graph.SetTime(node, c.startTime);
        Run(c.frames);
        EXPECT_NEAR(arm->LocalPosition().x, c.x, 1e-4f);
    }
    // A clip that does not loop keeps counting its local time past its end.
    graph.Disconnect(mixer, 0);
    AnimationNode node = Play(SlideClip(false));
    Run(60);
    EXPECT_NEAR(graph.GetTime(node), 2.0, 1e-6);
}

TEST_F(Graphs, TimeScaleZeroFreezesClipsAndTheirEvents) {
    AnimationNode node = Play(EventClip(true));
    Listen("mid");
    Run(10);
    const double before = graph.GetTime(node);
    Time::SetTimeScale(0.0f);
    Run(30);
    EXPECT_DOUBLE_EQ(graph.GetTime(node), before);
    EXPECT_TRUE(heard.empty());
    Time::SetTimeScale(1.0f);
    Run(5);
    EXPECT_EQ(Joined(heard), "mid@45");
}

TEST_F(Graphs, OnlyPlayingGraphsOnLiveActiveAnimatorsAdvance) {
    AnimationNode node = Play(SlideClip(true));
    AnimationNode loose = graph.CreateClip(SlideClip(true));  // connected to nothing
    struct Step {
        const char* what;
        std::function<void()> change;
        bool advances;
    };
    const Step steps[] = {
        {"playing", [] {}, true},
        {"graph stopped", [&] { graph.Stop(); }, false},
        {"graph playing again", [&] { graph.Play(); }, true},
        {"animator disabled", [&] { animator->SetEnabled(false); }, false},
        {"animator enabled", [&] { animator->SetEnabled(true); }, true},
        {"figure inactive", [&] { figure->SetActive(false); }, false},
        {"figure active", [&] { figure->SetActive(true); }, true},
        {"mixer paused", [&] { graph.PauseNode(mixer); }, false},
        {"mixer playing", [&] { graph.PlayNode(mixer); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        const double before = graph.GetTime(node);
        Run(3);
        EXPECT_EQ(graph.GetTime(node) > before, s.advances);
    }
    EXPECT_EQ(graph.GetTime(loose), 0.0);
    EXPECT_EQ(graph.GetPlayState(node), PlayState::Playing);
}

TEST_F(Graphs, InvalidNodesAndBadConnectionsAreRefused) {
    AnimationNode a = Play(SlideClip(true), 0);
    AnimationNode b = graph.CreateClip(SlideClip(true));
    t.log.Clear();
    EXPECT_FALSE(graph.Connect(b, mixer, 0));  // taken
    EXPECT_FALSE(graph.Connect(a, mixer, 1));  // a already feeds the mixer
    EXPECT_FALSE(graph.Connect(b, mixer, 5));  // no such input
    EXPECT_FALSE(graph.Connect(mixer, mixer, 1));  // a loop
    EXPECT_TRUE(graph.CreateClip(nullptr).IsNull());
    EXPECT_EQ(t.log.Count(LogLevel::Error), 5u);

    graph.DestroyNode(a);
    EXPECT_FALSE(graph.IsValid(a));
    EXPECT_TRUE(graph.GetInput(mixer, 0).IsNull());
    EXPECT_TRUE(graph.Connect(b, mixer, 0));  // the freed input takes another
    AnimationNode reused = graph.CreateClip(SlideClip(true));
    EXPECT_FALSE(graph.IsValid(a));  // a slot used again is not the old node
    EXPECT_TRUE(graph.IsValid(reused));

    AnimationGraph moved = std::move(graph);
    EXPECT_FALSE(graph.IsValid());
    EXPECT_TRUE(moved.IsValid(b));
    Run(3);
    EXPECT_GT(moved.GetTime(b), 0.0);  // a moved graph is still evaluated
    moved.Destroy();
    EXPECT_FALSE(moved.IsValid(b));
    moved.SetSpeed(b, 3.0f);  // does nothing, safely
    EXPECT_EQ(moved.GetSpeed(b), 0.0f);
    Run(2);
}
