// The stage timelines: every timeline file beside a stage scene keeps the content rules, and
// in the real scenes the play loop's moments come out right: the train arriving 4 s into
// "Arrive", the ride ending (doors, the walk in, "Success" taking the player away), "Failed"
// leaving without the player, and the step-off opening handing over 4.5 s in with the player
// on the platform. Frames of those moments go to the test's temporary folder when GL is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/characters/PlayableCharacter.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/PlayerShowMarker.h"
#include "game/stage/StageManager.h"
#include "game/stage/StepOffTrainStage.h"
#include "game/ui/screens/StageStartView.h"
#include "game/stage/TimelineManager.h"
#include "game/stage/Train.h"
#include "game/stage/TrainDoorMarker.h"

namespace fs = std::filesystem;

namespace {

struct StageRow {
    std::string scene;
    int trainType = 0;  // 0 none, 1 ride, 2 step-off
};

void PrintTo(const StageRow& row, std::ostream* os) { *os << row.scene; }

std::vector<StageRow> Rows(int trainType) {
    std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + "/MasterData/MasterStage.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<StageRow> rows;
    const nlohmann::json table = nlohmann::json::parse(text.str());
    for (const auto& row : table["masterList"])
        if (row["trainType"] == trainType) rows.push_back({row["stageSceneName"], row["trainType"]});
    return rows;
}

int TrainTypeOf(const std::string& scene) {
    for (int type : {0, 1, 2})
        for (const StageRow& row : Rows(type))
            if (row.scene == scene) return type;
    return -1;
}

// "Stage04/Arrive" for every assets/Scenes/<Stage>/<Key>.timeline.json.
std::vector<std::string> TimelineFiles() {
    std::vector<std::string> files;
    for (const auto& dir : fs::directory_iterator(fs::path(RAILWALK_SOURCE_ASSETS) / "Scenes")) {
        if (!dir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(dir.path())) {
            const std::string name = file.path().filename().string();
            const std::string suffix = ".timeline.json";
            if (name.size() > suffix.size() && name.ends_with(suffix))
                files.push_back(dir.path().filename().string() + "/" + name.substr(0, name.size() - suffix.size()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const engine::TimelineTrack* TrackOf(const engine::TimelineAsset& timeline, engine::TimelineTrack::Kind kind) {
    for (const auto& track : timeline.Tracks())
        if (track.kind == kind) return &track;
    return nullptr;
}

std::string Name(const std::string& file) {
    std::string out = file;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}

}  // namespace

class StageTimelineFiles : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { game::RegisterGameComponents(); }
    engine::testing::TestWorld t;
};

TEST_P(StageTimelineFiles, LoadCleanlyAndKeepTheContentRules) {
    const std::string scene = GetParam().substr(0, GetParam().find('/'));
    const std::string key = GetParam().substr(GetParam().find('/') + 1);
    const int trainType = TrainTypeOf(scene);
    // Only the keys the stage's train type plays: "Start" on step-off stages, the rest on ride stages.
    EXPECT_EQ(trainType, key == "Start" ? 2 : 1) << GetParam();
    auto timeline = engine::TimelineAsset::Load("Scenes/" + GetParam() + ".timeline");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
    for (const auto& track : timeline->Tracks()) {
        const bool introCamera = key == "Start" && track.kind == engine::TimelineTrack::Kind::Activation && track.binding == "IntroCamera";
        if (!introCamera) EXPECT_EQ(track.binding, track.kind == engine::TimelineTrack::Kind::Marker ? "Train" : "TrainBody");
        for (const auto& marker : track.markers) {
            // The game moves the doors itself in every moment but a failure.
            if (dynamic_cast<const game::TrainDoorMarker*>(marker.get())) EXPECT_EQ(key, "Failed") << "door marker";
            // A failed play must not be revived.
            if (const auto* show = dynamic_cast<const game::PlayerShowMarker*>(marker.get()))
                EXPECT_FALSE(key == "Failed" && show->show) << "PlayerShowMarker show true";
        }
    }
    const engine::TimelineTrack* moves = TrackOf(*timeline, engine::TimelineTrack::Kind::Transform);
    ASSERT_NE(moves, nullptr);
    const float stop = 0.0f;
    auto offsetAt = [&](float time) { return engine::TimelineTrack::Sample(moves->position, time).z; };
    if (key == "Arrive") {
        // Started 4 s in at the goal: still coming in then, standing before the goal run ends.
        EXPECT_GT(timeline->Duration(), 4.0f);
        EXPECT_LT(offsetAt(4.0f), -1.0f);
        EXPECT_FLOAT_EQ(offsetAt(4.0f + game::PlayableCharacter::GOAL_RUN_BUDGET), stop);
    } else if (key == "Start") {
        // Standing while the opening holds it; the player shown again after that pause.
        const float pause = game::StepOffTrainStage::SHOW_TIME;
        EXPECT_FLOAT_EQ(offsetAt(0.0f), stop);
        EXPECT_FLOAT_EQ(offsetAt(pause + 0.2f), stop);
        bool hidden = false, shownAfterPause = false;
        for (const auto& marker : TrackOf(*timeline, engine::TimelineTrack::Kind::Marker)->markers)
            if (const auto* show = dynamic_cast<const game::PlayerShowMarker*>(marker.get())) {
                hidden = hidden || (!show->show && marker->Time() == 0.0f);
                shownAfterPause = shownAfterPause || (show->show && marker->Time() > pause);
            }
        EXPECT_TRUE(hidden);
        EXPECT_TRUE(shownAfterPause);
        // The intro's view of the way out holds from the hand-over (the playhead resumes from
        // the pause point) until the intro's start action lets the player walk, and no longer.
        const engine::TimelineTrack* intro = nullptr;
        for (const auto& track : timeline->Tracks())
            if (track.binding == "IntroCamera") intro = &track;
        ASSERT_NE(intro, nullptr) << "no IntroCamera activation";
        ASSERT_EQ(intro->spans.size(), 1u);
        EXPECT_GT(intro->spans[0].start, pause);
        EXPECT_LT(intro->spans[0].start, pause + 0.1f);
        EXPECT_NEAR(intro->spans[0].end, pause + game::StageStartView::OPEN_TIME + game::StageStartView::START_DELAY, 1.0f / 30.0f);
    } else {
        // Leaving: standing at first (the doors shut first), gone by the end.
        EXPECT_FLOAT_EQ(offsetAt(0.3f), stop);
        EXPECT_GT(offsetAt(timeline->Duration()), 40.0f);
        if (key == "Success") EXPECT_LE(timeline->Duration(), 5.0f);  // the play moves on 5 s after it starts
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StageTimelineFiles, ::testing::ValuesIn(TimelineFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return Name(info.param); });

namespace {

class StagePlay : public ::testing::TestWithParam<StageRow> {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        engine::Log::SetEnabled(false);
        fs::create_directories(dir);
        ASSERT_NE(t.world.LoadSceneNow(GetParam().scene), nullptr);
        stage = game::StageManager::Instance();
        timelines = game::TimelineManager::Instance();
        ASSERT_NE(stage, nullptr);
        ASSERT_NE(timelines, nullptr);
        player = stage->PlayableCharacter();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(stage->TrainList().size(), 1u);
        train = stage->TrainList()[0].Get();
        body = train->GetTransform().Find("Body") ? &train->GetTransform().Find("Body")->GetGameObject() : nullptr;
        ASSERT_NE(body, nullptr);
        rightDoor0 = train->rightDoorList[0].Get()->LocalPosition().z;
    }
    void TearDown() override { engine::Log::SetEnabled(true); }
    float Offset() const { return body->GetTransform().LocalPosition().z; }
    float DoorSlide() const { return train->rightDoorList[0].Get()->LocalPosition().z - rightDoor0; }
    void Shoot(const std::string& moment) {
        if (rendering) EXPECT_TRUE(t.CaptureFrame((dir / (GetParam().scene + "_" + moment + ".png")).string()));
    }

    engine::testing::TestWorld t;
    fs::path dir = fs::path(::testing::TempDir()) / "railwalk-stage-timelines";
    bool rendering = false;
    game::StageManager* stage = nullptr;
    game::TimelineManager* timelines = nullptr;
    game::PlayableCharacter* player = nullptr;
    game::Train* train = nullptr;
    engine::GameObject* body = nullptr;
    float rightDoor0 = 0.0f;
};

class RideStage : public StagePlay {};
class StepOffStage : public StagePlay {};

}  // namespace

TEST_P(RideStage, TheTrainArrivesAndTakesThePlayerAwayAfterTheGoal) {
    rendering = t.EnableRendering(540, 960, engine::testing::TestWorld::Drawing::OnCapture);
    t.Step();
    player->StopMove(true);  // standing, as the play loop keeps it before the start
    EXPECT_FALSE(body->ActiveInHierarchy());  // away until it arrives
    // The goal with more than 50 s left: "Arrive" 4 s into its length, the player running on.
    player->GetTransform().SetPosition(stage->Goal()->Position());
    timelines->PlayTimeline("Arrive", 4.0f);
    t.Step(2);
    EXPECT_TRUE(body->ActiveInHierarchy());
    EXPECT_LT(Offset(), -1.0f);
    ASSERT_NE(game::CameraManager::Instance()->SwitchCamera("StartTrainCameraSet"), nullptr);
    t.Step(15);
    Shoot("arriving");
    t.StepSeconds(game::PlayableCharacter::GOAL_RUN_BUDGET - 0.5f);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    // The result's next action: the ride ending.
    player->Agent()->SetEnabled(false);
    stage->OpenDoors(true);
    t.StepSeconds(0.5f);
    EXPECT_NEAR(DoorSlide(), 1.5f, 1e-3f);
    stage->RideTrain();
    t.StepSeconds(1.0f);
    Shoot("boarding");
    t.StepSeconds(2.0f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->rideTransform.Get()->Position()), 1e-3f);
    stage->CloseDoors(true);
    timelines->PlayTimeline("Success", 0.0f);
    t.StepSeconds(0.5f);
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());  // aboard
    t.StepSeconds(2.5f);
    Shoot("leaving");
    t.StepSeconds(2.0f);
    EXPECT_NEAR(DoorSlide(), 0.0f, 1e-3f);
    EXPECT_GT(Offset(), 40.0f);
    timelines->PlayTimeline("Arrive", 0.0f);  // played once per scene: not again
    t.Step();
    EXPECT_GT(Offset(), 40.0f);
}

TEST_P(RideStage, OnATimeOutTheTrainLeavesWithoutThePlayer) {
    t.Step();
    player->StopMove(true);
    timelines->PlayTimeline("Arrive", 0.0f);  // 50 s left
    t.StepSeconds(8.0f);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    player->SetAlive(false);  // the failure
    timelines->PlayTimeline("Failed", 0.0f);
    t.StepSeconds(8.0f);
    EXPECT_FALSE(body->ActiveInHierarchy());  // gone
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->IsAlive());  // not revived
    EXPECT_NEAR(DoorSlide(), 0.0f, 1e-3f);
}

TEST_P(StepOffStage, ThePlayerStepsOffAndThePlayStartsFourAndAHalfSecondsIn) {
    rendering = t.EnableRendering(540, 960, engine::testing::TestWorld::Drawing::OnCapture);
    bool raised = false;
    int frame = 0;
    game::GameRuleManager::Instance()->OnStepOff = [&] { raised = true; };
    t.Step();  // the opening's first step runs in the first frame
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    for (frame = 1; frame < 300 && !raised; ++frame) {
        t.Step();
        if (frame == 58) EXPECT_NEAR(DoorSlide(), 1.5f, 1e-3f);  // opened at 1.5 s, for 0.3 s
        if (frame == 95) Shoot("stepping_off");
    }
    EXPECT_TRUE(raised);
    EXPECT_NEAR(frame / 30.0f, 4.5f, 0.05f);
    const engine::Transform* point = stage->GetComponent<game::StepOffTrainStage>()->stepOffPoint.Get();
    ASSERT_NE(point, nullptr);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->stepOffTransform.Get()->Position()), 1e-3f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), point->Position()), 0.3f);
    EXPECT_NEAR(DoorSlide(), 0.0f, 1e-3f);
    // The play's start: the player sets out the way the step-off point faces, on the mesh.
    player->StopMove(false);
    player->StartGame();
    const glm::vec3 from = player->GetTransform().Position();
    t.StepSeconds(1.0f);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(player->Agent()->IsOnNavMesh());
    EXPECT_GT(glm::dot(player->GetTransform().Position() - from, point->Forward()), 1.5f);
    Shoot("setting_out");
    t.StepSeconds(7.0f);
    EXPECT_FALSE(body->ActiveInHierarchy());  // the train has gone
}

INSTANTIATE_TEST_SUITE_P(Stages, RideStage, ::testing::ValuesIn(Rows(1)),
                         [](const ::testing::TestParamInfo<StageRow>& info) { return info.param.scene; });
INSTANTIATE_TEST_SUITE_P(Stages, StepOffStage, ::testing::ValuesIn(Rows(2)),
                         [](const ::testing::TestParamInfo<StageRow>& info) { return info.param.scene; });
