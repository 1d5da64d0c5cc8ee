// The eight generated stage scenes load headless with what the stage play relies on: the
// player where its route starts, the goal or the coins, the main camera with the camera sets
// the stage's train type needs, the trains with their door leaves and walk points.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/core/GameComponents.h"
#include "game/presentation/camera/CameraManager.h"
#include "tools/stagebuild/LayoutFile.h"

namespace {

struct StageRow {
    int id = 0;
    std::string scene;
    int clearType = 0;  // 0 goal, 1 items
    int trainType = 0;  // 0 none, 1 ride, 2 step-off
};

std::vector<StageRow> StageRows() {
    std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + "/MasterData/MasterStage.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json table = nlohmann::json::parse(text.str());
    std::vector<StageRow> rows;
    for (const auto& row : table["masterList"])
        rows.push_back({row["id"], row["stageSceneName"], row["clearType"], row["trainType"]});
    return rows;
}

engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (const auto& child : root.Children())
        if (engine::GameObject* found = Named(*child, name)) return found;
    return nullptr;
}

engine::GameObject* Named(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots())
        if (engine::GameObject* found = Named(*root, name)) return found;
    return nullptr;
}

// The layout's intended route: where it starts and the way its first leg goes.
void RouteStart(const std::string& scene, stagebuild::Point& start, double& yaw) {
    auto layout = stagebuild::LayoutFile::Load(std::string(RAILWALK_SOURCE_ASSETS) + "/Stages/" + scene + ".stage");
    for (const auto& st : layout.statements)
        if (st.kind == "walk") {
            auto points = st.BarePoints();
            start = points[0];
            yaw = std::atan2(points[1].x - points[0].x, points[1].z - points[0].z) * 180.0 / 3.14159265358979;
        }
}

double YawOf(const engine::Transform& t) {
    const glm::vec3 f = t.Forward();
    return std::atan2(f.x, f.z) * 180.0 / 3.14159265358979;
}

bool SameYaw(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 0.5; }

void PrintTo(const StageRow& row, std::ostream* os) { *os << row.scene; }

class StageScenes : public ::testing::TestWithParam<StageRow> {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        engine::Log::SetEnabled(false);  // the capture still sees every line
    }
    void TearDown() override { engine::Log::SetEnabled(true); }
    engine::testing::TestWorld t;
};

}  // namespace

TEST_P(StageScenes, LoadsWithThePartsTheStagePlayNeeds) {
    const StageRow& row = GetParam();
    engine::Scene* scene = t.world.LoadSceneNow(row.scene);
    ASSERT_NE(scene, nullptr);
    // Until the collider and navigation types are registered, their entries are the only
    // ones the reader may skip.
    for (const auto& entry : t.log.Entries()) {
        if (entry.level != engine::LogLevel::Error) continue;
        const size_t quote = entry.message.find("unknown component type \"");
        ASSERT_NE(quote, std::string::npos) << entry.message;
        const std::string type = entry.message.substr(quote + 24, entry.message.find('"', quote + 24) - quote - 24);
        EXPECT_FALSE(engine::ComponentRegistry::Instance().Has(type)) << entry.message;
    }

    engine::GameObject* player = t.world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Player");
    stagebuild::Point start;
    double yaw = 0;
    RouteStart(row.scene, start, yaw);
    const engine::Transform* setOut = &player->GetTransform();
    if (row.trainType == 2) {  // the player waits in the train; the route starts where it steps off
        engine::GameObject* stepOff = Named(*scene, "StepOffPoint");
        ASSERT_NE(stepOff, nullptr);
        setOut = &stepOff->GetTransform();
    }
    EXPECT_NEAR(setOut->Position().x, start.x, 0.3);
    EXPECT_NEAR(setOut->Position().z, start.z, 0.3);
    EXPECT_TRUE(SameYaw(YawOf(*setOut), yaw)) << YawOf(*setOut) << " vs " << yaw;

    if (row.clearType == 0) {
        EXPECT_NE(Named(*scene, "Goal"), nullptr);
    } else {
        engine::GameObject* items = Named(*scene, "Items");
        ASSERT_NE(items, nullptr);
        ASSERT_FALSE(items->Children().empty());
        for (const auto& coin : items->Children()) EXPECT_EQ(coin->tag, "Item");
        EXPECT_EQ(Named(*scene, "Goal"), nullptr);
        EXPECT_NE(Named(*scene, "GoalPose"), nullptr);
    }

    engine::GameObject* camera = t.world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    auto* manager = camera->GetComponent<game::CameraManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->RefCamera(), nullptr);
    EXPECT_NE(manager->Brain(), nullptr);
    std::map<game::CameraType, std::string> sets;
    for (const auto& info : manager->cameraList) {
        ASSERT_NE(info.set.Get(), nullptr);
        EXPECT_NE(info.set.Get()->Camera(), nullptr);
        sets[info.type] = info.set.Get()->GetGameObject().name;
    }
    EXPECT_EQ(sets[game::CameraType::Default], "DefaultCameraSet");
    EXPECT_EQ(sets[game::CameraType::Result], "ResultCameraSet");
    EXPECT_EQ(sets.count(game::CameraType::StepOffTrain), row.trainType == 2 ? 1u : 0u);
    EXPECT_EQ(sets.count(game::CameraType::RideTrain) && sets[game::CameraType::RideTrain] == "StartTrainCameraSet", row.trainType == 1);
    EXPECT_EQ(Named(*scene, "RideMidpoint") != nullptr, row.trainType == 1);

    engine::GameObject* trains = Named(*scene, "Trains");
    if (row.trainType != 0) {
        ASSERT_NE(trains, nullptr);
        ASSERT_EQ(trains->Children().size(), 1u);
        engine::GameObject& train = *trains->Children()[0];
        for (const char* part : {"RideTransform", "StepOffTransform", "DoorRight0", "DoorLeft0", "DoorRight1", "DoorLeft1"})
            EXPECT_NE(Named(train, part), nullptr) << part;
    }
}

TEST_P(StageScenes, LoadsWithoutAnyError) {
    if (!engine::ComponentRegistry::Instance().Has("NavMeshFloor"))
        GTEST_SKIP() << "the collider and navigation component types are not registered yet";
    ASSERT_NE(t.world.LoadSceneNow(GetParam().scene), nullptr);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageScenes, ::testing::ValuesIn(StageRows()),
                         [](const ::testing::TestParamInfo<StageRow>& info) { return info.param.scene; });
