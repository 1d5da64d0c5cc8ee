// Timelines played by a director in a loaded scene: the pose at a start offset, markers
// passed once (none before the offset, the one at it included), pause and resume, the held
// last pose, activation spans, wrap mode None, and bad timeline files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/MarkerRegistry.h"
#include "engine/animation/NotificationReceiver.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The default matters: a timeline entry that gives no "open" is heard as "shut", which the wrap
// mode None test relies on.
struct TestDoorMarker : TimelineMarker {
    bool open = false;
    std::string_view Id() const override { return "TestDoorMarker"; }
    void Serialize(Fields& f) override { f.Field("open", open); }
};

struct TestShowMarker : TimelineMarker {
    bool show = false;
    std::string_view Id() const override { return "TestShowMarker"; }
    void Serialize(Fields& f) override { f.Field("show", show); }
};

// The scene loader creates the probes, so a test cannot hand them a list of its own; they write
// through this pointer instead. The fixture sets it before the scene loads and clears it in
// TearDown.
std::vector<std::string>* g_heard = nullptr;

// Writes "Id:field@marker time" for every marker it receives.
struct MarkerProbe : Component, NotificationReceiver {
    void OnNotify(PlayableDirector&, const TimelineMarker& marker) override {
        std::string field;
        // A marker matches at most one of the two casts. One of neither type would be written with
        // an empty field.
        if (const auto* door = dynamic_cast<const TestDoorMarker*>(&marker)) field = door->open ? "open" : "shut";
        if (const auto* show = dynamic_cast<const TestShowMarker*>(&marker)) field = show->show ? "show" : "hide";
        char at[32];
        // Two decimals give the expected strings a fixed form, so a marker at 1 reads "1.00";
        // snprintf cuts off whatever does not fit the buffer.
        std::snprintf(at, sizeof at, "%.2f", static_cast<double>(marker.Time()));
        if (g_heard) g_heard->push_back(std::string(marker.Id()) + ":" + field + "@" + at);
    }
};

class Timelines : public ::testing::Test {
protected:
    void SetUp() override {
        // Files name marker and component types by these strings, so the types are registered
        // before the scene that needs them is loaded.
        MarkerRegistry::Instance().Register<TestDoorMarker>("TestDoorMarker");
        MarkerRegistry::Instance().Register<TestShowMarker>("TestShowMarker");
        ComponentRegistry::Instance().Register<MarkerProbe>("MarkerProbe");
        Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
        g_heard = &heard;
        ASSERT_NE(t.world.LoadSceneNow("Platform"), nullptr);
        train = t.world.Find("Train");
        ghost = t.world.GetScene("Platform")->FindRoot("Ghost");
        director = t.world.FindFirstActive<PlayableDirector>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(train && ghost && director && director->timeline);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so heard goes before the world and its probes.
        // Clearing the pointer first keeps a late notification from writing into a dead vector.
        g_heard = nullptr;
        // The asset root is shared by the whole process and would otherwise stay on the fixtures
        // for the tests that follow.
        Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR);
    }
    float TrainX() const { return train->GetTransform().LocalPosition().x; }
    float TrainYaw() const { return train->GetTransform().LocalEulerAngles().y; }
    std::string Heard() const {
        std::string out;
        for (const std::string& s : heard) out += (out.empty() ? "" : " ") + s;
        return out;
    }

    TestWorld t;
    std::vector<std::string> heard;
    // These point into the loaded scene and own nothing. Once a test destroys the train, neither
    // this pointer nor TrainX and TrainYaw may be used.
    GameObject* train = nullptr;
    GameObject* ghost = nullptr;
    PlayableDirector* director = nullptr;
};

}  // namespace

TEST_F(Timelines, PlayingFromAnOffsetPosesAtOnceAndPassesEachLaterMarkerOnce) {
    struct Case {
        double start;
        float x;            // the train's x at once
        bool ghostActive;   // at once
        const char* markers;
    };
    // The train covers 40 units in the first 2 s, so a start at 1.0 puts it at -40 + 20 = -20. A
    // marker exactly at the start is still heard: 1.0 includes the door shutting at 1.00 but not
    // the one opening at 0.00.
    const Case cases[] = {
        {0.0, -40.0f, false, "TestDoorMarker:open@0.00 TestDoorMarker:shut@1.00 TestShowMarker:hide@2.00 TestDoorMarker:open@4.00"},
        {1.0, -20.0f, true, "TestDoorMarker:shut@1.00 TestShowMarker:hide@2.00 TestDoorMarker:open@4.00"},
        {3.0, 0.0f, false, "TestDoorMarker:open@4.00"},
        {4.0, 0.0f, false, "TestDoorMarker:open@4.00"},
        {9.0, 0.0f, false, "TestDoorMarker:open@4.00"},  // clamped to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        heard.clear();
        // The case before ends in Hold with the director still playing, so it is stopped first to
        // make Play begin anew from the new start time.
        director->Stop();
        director->SetStartTime(c.start);
        director->Play();
        EXPECT_NEAR(TrainX(), c.x, 1e-4f);
        EXPECT_EQ(ghost->ActiveSelf(), c.ghostActive);
        EXPECT_TRUE(heard.empty());  // markers wait for the frame's timeline pass
        // The timeline lasts 4 s, so 5 s reach its end from any start in the table.
        t.StepSeconds(5.0f);
        EXPECT_EQ(Heard(), c.markers);
    }
}

TEST_F(Timelines, ActivationSpansAndTheHeldLastPose) {
    director->Play();
    struct Moment {
        int frames;  // frame 1 evaluates time 0; each later frame adds 1/30 s
        bool ghostActive;
        float x;
    };
    // At 0, 0.5, 1.5, 3.03 and past the end.
    const Moment moments[] = {{1, false, -40.0f}, {15, false, -30.0f}, {30, true, -10.0f}, {46, false, 0.0f}, {60, false, 0.0f}};
    // The frame counts add up: 1 + 15 frames evaluate 15/30 = 0.5 s, 30 more reach 1.5 s, 46 more
    // 91/30 = 3.03 s, and the last 60 run past the end at 4 s. At 0.5 s the train stands at -40 +
    // 20 * 0.5 = -30.
    for (const Moment& m : moments) {
        t.Step(m.frames);
        SCOPED_TRACE(director->Time());
        EXPECT_EQ(ghost->ActiveSelf(), m.ghostActive);
        EXPECT_NEAR(TrainX(), m.x, 1e-3f);
    }
    // Finished with Hold: still playing at its end, and the last pose is kept against others.
    EXPECT_EQ(director->State(), DirectorState::Playing);
    EXPECT_DOUBLE_EQ(director->Time(), 4.0);
    // The director writes its final pose again in the next frame, which replaces both the position
    // set here and whatever else the track drives.
    train->GetTransform().SetLocalPosition({5, 5, 5});
    t.Step();
    EXPECT_NEAR(TrainX(), 0.0f, 1e-4f);
    EXPECT_NEAR(TrainYaw(), 90.0f, 1e-3f);
}

TEST_F(Timelines, PauseHoldsTimePoseAndMarkersUntilResumed) {
    director->Play();
    // The first frame evaluates time 0, so 16 frames are needed for 15 steps of 1/30 s.
    t.Step(16);  // 0.5 s
    EXPECT_EQ(Heard(), "TestDoorMarker:open@0.00");
    director->Pause();
    EXPECT_EQ(director->State(), DirectorState::Paused);
    const double pausedAt = director->Time();
    const float x = TrainX();
    train->GetTransform().SetLocalPosition({7, 0, 0});  // a paused timeline writes nothing
    t.Step(60);
    EXPECT_DOUBLE_EQ(director->Time(), pausedAt);
    EXPECT_FLOAT_EQ(TrainX(), 7.0f);
    // The 60 paused frames are 2 s, enough to have passed the marker at 1.00 had time run on.
    EXPECT_EQ(heard.size(), 1u);
    director->Play();  // playing a paused director resumes it
    t.Step();
    // One frame moves the train 20 / 30 = 40 / 60 units on from where it was paused. Neither the 2
    // s spent paused nor the 7 written in between counts.
    EXPECT_NEAR(TrainX(), x + 40.0f / 60.0f, 1e-3f);
    // Together with the resumed frame this makes 0.5 + 16/30 = 1.03 s, just past the marker at
    // 1.00. The one at 0.00 is not heard again.
    t.Step(15);
    EXPECT_EQ(Heard(), "TestDoorMarker:open@0.00 TestDoorMarker:shut@1.00");
    // Resume and Pause do nothing on a stopped director.
    director->Stop();
    director->Resume();
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    director->Pause();
    EXPECT_EQ(director->State(), DirectorState::Stopped);
}

TEST_F(Timelines, TimeScaleZeroFreezesTimelines) {
    director->Play();
    t.Step(10);
    const double at = director->Time();
    // The time scale is static too, so it is set back to 1 below before other tests run.
    Time::SetTimeScale(0.0f);
    t.Step(30);
    EXPECT_DOUBLE_EQ(director->Time(), at);
    Time::SetTimeScale(1.0f);
    t.Step();
    EXPECT_GT(director->Time(), at);
}

TEST_F(Timelines, WrapNoneStopsAtTheEndAndLeavesThePose) {
    // A key is a time, a value and an optional ease for the stretch leading up to it. The marker
    // gives no "open" and so keeps false.
    auto timeline = TimelineAsset::FromJson(
        {{"duration", 1.0},
         {"wrapMode", "None"},
         {"tracks", Json::array({{{"type", "Transform"}, {"binding", "Train"}, {"position", Json::array({Json::array({0, {0, 0, 0}}), Json::array({1, {3, 0, 0}, "InOutQuad"})})}},
                                 {{"type", "Marker"}, {"binding", "Train"}, {"markers", Json::array({{{"time", 1.0}, {"type", "TestDoorMarker"}}})}}})}},
        "inline");
    // Only the timeline is replaced. The director keeps the bindings from the scene, and through
    // them "Train" still finds its object.
    director->timeline = timeline;
    director->Play();
    t.Step(16);
    // InOutQuad gives 0.5 at half time, so x is 3 * 0.5 = 1.5.
    EXPECT_NEAR(TrainX(), 1.5f, 1e-3f);  // half way, eased in and out
    t.Step(20);
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    // The last step runs from below 1 s to beyond it. The marker exactly at the end is still sent
    // before the director stops.
    EXPECT_EQ(Heard(), "TestDoorMarker:shut@1.00");
    EXPECT_NEAR(TrainX(), 3.0f, 1e-4f);
    // A stopped director no longer writes the pose, unlike one that holds, so this position stays.
    train->GetTransform().SetLocalPosition({9, 0, 0});
    t.Step();
    EXPECT_FLOAT_EQ(TrainX(), 9.0f);
}

TEST_F(Timelines, MarkersReachOnlyLiveReceiversOnTheBoundObject) {
    auto* second = train->AddComponent<MarkerProbe>();
    ghost->AddComponent<MarkerProbe>();  // on another object: never called
    director->Play();
    t.Step();
    EXPECT_EQ(heard.size(), 2u);  // both probes on the train
    t.world.Destroy(second);
    // This passes only the marker at 1.00, and one probe is left on the train, so the count grows
    // from 2 to 3.
    t.StepSeconds(1.1f);
    EXPECT_EQ(heard.size(), 3u);
    t.world.Destroy(train);
    // The time reaches 4.1 s, past the markers at 2.00 and 4.00, and the director plays on without
    // its bound object.
    t.StepSeconds(3.0f);  // the bound object is gone: the rest of the markers go nowhere
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(director->State(), DirectorState::Playing);
}

TEST_F(Timelines, BadTimelineEntriesAreReportedAndLeftOut) {
    // The log is emptied so that the messages found below come from this load.
    t.log.Clear();
    auto broken = TimelineAsset::Load("Scenes/Platform/Broken.timeline");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->WrapMode(), TimelineWrapMode::Hold);
    // The messages count tracks as the file does, from 0 to 3. Entries 1 and 2 are dropped, so
    // Tracks()[1] here is tracks[3] in the file.
    ASSERT_EQ(broken->Tracks().size(), 2u);  // the transform track (without its keys) and the marker track
    EXPECT_TRUE(broken->Tracks()[0].position.empty());
    ASSERT_EQ(broken->Tracks()[1].markers.size(), 2u);
    EXPECT_FLOAT_EQ(broken->Tracks()[1].markers[0]->Time(), 0.5f);
    for (const char* text : {"Broken.timeline: object 'timeline', field 'speed': unknown field",
                             "Broken.timeline: wrapMode: must be \"Hold\" or \"None\"",
                             "Broken.timeline: tracks[0]: key 1 comes before the key ahead of it",
                             "field 'rotation': item 0: unknown ease \"Sideways\"",
                             "Broken.timeline: tracks[1]: type must be",
                             "Broken.timeline: tracks[2]: has no binding",
                             "tracks[3].markers[0]: unknown marker type \"NoSuchMarker\"",
                             "tracks[3].markers[1]: time lies outside the timeline",
                             "field 'TestShowMarker.show': expected true or false"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, text));
    }
    // A file that is missing gives null, whereas one with bad entries still gives a timeline.
    EXPECT_EQ(TimelineAsset::Load("Scenes/Platform/Missing.timeline"), nullptr);
    // A track whose binding the director lacks is left alone, with a warning when it plays.
    director->bindings.clear();
    director->Play();
    t.Step(10);
    // With no binding nothing writes to the train, so it stays where the scene put it.
    EXPECT_FLOAT_EQ(TrainX(), -40.0f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "track binding 'Train' of Scenes/Platform/Arrive.timeline is bound to nothing"));
    EXPECT_TRUE(heard.empty());
}
