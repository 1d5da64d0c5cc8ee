// The eight generated stage scenes load headless with what the stage play relies on: the
// player where its route starts, the goal or the coins, the main camera with the camera sets
// the stage's train type needs, the trains with their door leaves and walk points, and the
// stage components wired to them: the registry, the timelines by key, the opening, the goal,
// the item count, gates, areas, the bystanders' points and the effect pool.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <DetourNavMeshQuery.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/presentation/camera/CameraManager.h"
#include "engine/render/Light.h"
#include "game/characters/DemoNPC.h"
#include "game/characters/LoopNPC.h"
#include "game/characters/PlayableCharacter.h"
#include "game/characters/WanderNPC.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/stage/BanTurnArea.h"
#include "game/stage/DangerArea.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/Gate.h"
#include "game/stage/Goal.h"
#include "game/stage/Item.h"
#include "game/stage/ItemCompleteManager.h"
#include "game/stage/NPCLoopPointList.h"
#include "game/stage/SpeedUpArea.h"
#include "game/stage/StageManager.h"
#include "game/stage/StepOffTrainStage.h"
#include "game/stage/TimelineManager.h"
#include "game/stage/Train.h"
#include "tools/stagebuild/LayoutFile.h"

namespace {

// One row of the master stage table and the parameter of the whole suite: each test runs once per
// row and picks its expectations from clearType and trainType.
struct StageRow {
    int id = 0;
    std::string scene;
    int clearType = 0;  // 0 goal, 1 items
    int trainType = 0;  // 0 none, 1 ride, 2 step-off
};

// Runs while the parameterised tests are being registered, before any test body. If the table
// can't be opened, the text stays empty and json::parse throws, so the trouble shows up at startup
// and not as one failed stage.
std::vector<StageRow> StageRows() {
    std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + "/MasterData/MasterStage.json");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json table = nlohmann::json::parse(text.str());
    std::vector<StageRow> rows;
    // The table is const, so operator[] can't add a key that is absent: masterList and the four
    // columns must exist in the file with types that convert to the StageRow fields.
    for (const auto& row : table["masterList"])
        rows.push_back({row["id"], row["stageSceneName"], row["clearType"], row["trainType"]});
    return rows;
}

// Depth-first search, the object itself before its children. The first match wins, so a repeated
// name gives the one earliest in the hierarchy. Names must match in full ("Goal" does not find
// "GoalPose"), and the active flag is not looked at, so switched-off objects are found too.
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

// The layout's intended route: its turn points.
std::vector<stagebuild::Point> Route(const std::string& scene) {
    // Reads the stage's source layout, not the built scene, so the tests compare the scene against
    // what it was generated from. The first "walk" statement is the route; a layout without one
    // gives an empty list, which the callers reject with their own assertions.
    auto layout = stagebuild::LayoutFile::Load(std::string(RAILWALK_SOURCE_ASSETS) + "/Stages/" + scene + ".stage");
    for (const auto& st : layout.statements)
        if (st.kind == "walk") return st.BarePoints();
    return {};
}

// Where the route starts and the way its first leg goes.
void RouteStart(const std::string& scene, stagebuild::Point& start, double& yaw) {
    // Results come back through references because ASSERT_GE needs a void function. A failed
    // assertion leaves only this helper: the caller goes on with the start and yaw it passed in,
    // and the test is already marked as failed.
    const auto points = Route(scene);
    ASSERT_GE(points.size(), 2u);
    start = points[0];
    // Degrees with 0 along +z and 90 along +x, hence atan2(x, z) and not the usual (y, x) order. A
    // first leg from (0, 0) to (3, 0) gives atan2(3, 0) = 90.
    yaw = std::atan2(points[1].x - points[0].x, points[1].z - points[0].z) * 180.0 / 3.14159265358979;
}

// The polygon under a floor point, when the mesh reaches within a few centimetres of it.
dtPolyRef PolyAt(const engine::NavMesh& mesh, const glm::vec3& point, float tolerance) {
    // Searches around the point with an extent of 1 on each axis, then judges by horizontal
    // distance alone, so a small height difference between floor and mesh does not count. With a
    // tolerance of 0.15, a nearest point off by (0.10, 0.10) is 0.141 away and accepted; (0.10,
    // 0.12) is 0.156 away and gives 0, the "no polygon" reference.
    glm::vec3 nearest;
    dtPolyRef ref = 0;
    if (!mesh.FindNearest(point, glm::vec3(1.0f, 1.0f, 1.0f), nearest, &ref)) return 0;
    return std::hypot(nearest.x - point.x, nearest.z - point.z) <= tolerance ? ref : 0;
}

// Detour also returns a path when the target can't be reached: it then ends at the polygon closest
// to it. Only the comparison of the last polygon with toRef proves the connection. A route of more
// than 512 polygons is cut off at the buffer's end and counts as not connected.
bool Connected(const engine::NavMesh& mesh, const glm::vec3& from, dtPolyRef fromRef, const glm::vec3& to, dtPolyRef toRef) {
    dtPolyRef path[512];
    int count = 0;
    mesh.Query().findPath(fromRef, toRef, &from.x, &to.x, &mesh.Filter(), path, &count, 512);
    return count > 0 && path[count - 1] == toRef;
}

// Uses the same convention as RouteStart, 0 along +z and 90 along +x, so the two angles can be
// compared directly.
double YawOf(const engine::Transform& t) {
    const glm::vec3 f = t.Forward();
    return std::atan2(f.x, f.z) * 180.0 / 3.14159265358979;
}

// The remainder folds the difference into -180 to 180, so angles on both sides of the wrap compare
// as close. For 359.8 and 0.1 the plain difference is 359.7, but the remainder is -0.3, within the
// half degree allowed.
bool SameYaw(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 0.5; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in StageRow's namespace.
// Failure messages then show the scene name where they would otherwise dump the struct's bytes.
void PrintTo(const StageRow& row, std::ostream* os) { *os << row.scene; }

// GoogleTest builds a new fixture for each test and row, so every stage loads into a fresh world
// with its own captured log.
class StageScenes : public ::testing::TestWithParam<StageRow> {
protected:
    // The game types have to be in the component registry before a scene is loaded, since the
    // entries in a scene name their component types.
    void SetUp() override {
        game::RegisterGameComponents();
        engine::Log::SetEnabled(false);  // the capture still sees every line
    }
    // The switch is global, not part of the fixture; left off, it would silence the tests that run
    // after these.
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
        // 24 is the length of the searched text including its opening quote, so quote + 24 is the
        // first letter of the type name. If the text starts at 0 and the type is Gate, the closing
        // quote is at 28 and the length is 28 - 0 - 24 = 4.
        const std::string type = entry.message.substr(quote + 24, entry.message.find('"', quote + 24) - quote - 24);
        // An "unknown" report is tolerated only for a type the registry really lacks; the same
        // report for a registered type fails.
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
        // Without this check an empty Items object would pass, because the loop below would have
        // nothing to test.
        ASSERT_FALSE(items->Children().empty());
        for (const auto& coin : items->Children()) {
            EXPECT_EQ(coin->tag, "Item");
            const auto* item = coin->GetComponent<game::Item>();
            ASSERT_NE(item, nullptr);
            EXPECT_NE(item->itemCollider.Get(), nullptr);
        }
        // An item stage has no object named exactly "Goal". GoalPose takes its place as the pose
        // the stage registry hands out, which the wiring test below checks.
        EXPECT_EQ(Named(*scene, "Goal"), nullptr);
        EXPECT_NE(Named(*scene, "GoalPose"), nullptr);
    }

    EXPECT_NE(t.world.FindFirstActive<game::GameRuleManager>(), nullptr);
    // A stage without loop lists passes. Where there is one, it needs two points at least, and
    // each handle must resolve.
    for (const auto* loop : t.world.FindAllActive<game::NPCLoopPointList>()) {
        EXPECT_GE(loop->loopPathList.size(), 2u);
        for (const auto& point : loop->loopPathList) EXPECT_NE(point.Get(), nullptr);
    }

    engine::GameObject* camera = t.world.FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    auto* manager = camera->GetComponent<game::CameraManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->RefCamera(), nullptr);
    EXPECT_NE(manager->Brain(), nullptr);
    // Keyed by type, so that the order of cameraList does not matter to the checks below.
    std::map<game::CameraType, std::string> sets;
    for (const auto& info : manager->cameraList) {
        ASSERT_NE(info.set.Get(), nullptr);
        EXPECT_NE(info.set.Get()->Camera(), nullptr);
        sets[info.type] = info.set.Get()->GetGameObject().name;
    }
    // operator[] adds an empty name for a type that is absent, which then differs from the
    // expected one and fails. That side effect is why the train types below are tested with
    // count() before anything indexes them.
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
        // The search starts at the train, so an object of the same name elsewhere in the scene
        // can't satisfy it. Two right and two left leaves are expected.
        for (const char* part : {"RideTransform", "StepOffTransform", "DoorRight0", "DoorLeft0", "DoorRight1", "DoorLeft1"})
            EXPECT_NE(Named(train, part), nullptr) << part;
    }
}

// Stricter than the test above: not even a report of an unknown type is allowed. NavMeshFloor is
// the probe for the whole group of collider and navigation types, and the test is skipped while it
// is not registered.
TEST_P(StageScenes, LoadsWithoutAnyError) {
    if (!engine::ComponentRegistry::Instance().Has("NavMeshFloor"))
        GTEST_SKIP() << "the collider and navigation component types are not registered yet";
    ASSERT_NE(t.world.LoadSceneNow(GetParam().scene), nullptr);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

// Covers all StageScenes tests, including those defined further down, since GoogleTest expands
// them at startup. The scene name becomes the test's suffix, so the names must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, StageScenes, ::testing::ValuesIn(StageRows()),
                         [](const ::testing::TestParamInfo<StageRow>& info) { return info.param.scene; });

TEST_P(StageScenes, ItsNavigationMeshCarriesTheRouteAndReachesTheGoalOrEveryCoin) {
    engine::Scene* scene = t.world.LoadSceneNow(GetParam().scene);
    ASSERT_NE(scene, nullptr);
    // No frame is stepped in this test, so the navigation data is asked for explicitly before
    // MeshOf looks it up.
    engine::NavigationSystem::EnsureReady(t.world);
    engine::NavMesh* mesh = engine::NavigationSystem::MeshOf(t.world, *scene);
    ASSERT_NE(mesh, nullptr);
    const auto route = Route(GetParam().scene);
    ASSERT_FALSE(route.empty());
    // The route keeps the player's radius from every edge, so its points lie on the mesh,
    // which stops that far from the floor's edges.
    const glm::vec3 start(route[0].x, 0, route[0].z);
    const dtPolyRef startRef = PolyAt(*mesh, start, 0.15f);
    ASSERT_NE(startRef, 0u);
    // Each point is tested against the start, not against the point before it. The first pass
    // compares the start with itself, for which Detour gives a path of one polygon.
    for (const auto& p : route) {
        const glm::vec3 point(p.x, 0, p.z);
        const dtPolyRef ref = PolyAt(*mesh, point, 0.15f);
        ASSERT_NE(ref, 0u) << "(" << p.x << ", " << p.z << ")";
        EXPECT_TRUE(Connected(*mesh, start, startRef, point, ref)) << "(" << p.x << ", " << p.z << ")";
    }
    std::vector<engine::GameObject*> targets;
    // A null from Named is pushed as it is; the assertion at the top of the loop below reports it.
    if (GetParam().clearType == 0) targets.push_back(Named(*scene, "Goal"));
    else
        for (const auto& coin : Named(*scene, "Items")->Children()) targets.push_back(coin.get());
    for (engine::GameObject* target : targets) {
        ASSERT_NE(target, nullptr);
        // Height is set to 0 to put the target on the floor plane. With its own height, a raised
        // coin could fall outside the vertical reach of PolyAt's search.
        const glm::vec3 at(target->GetTransform().Position().x, 0, target->GetTransform().Position().z);
        const dtPolyRef ref = PolyAt(*mesh, at, 0.6f);  // coins along an edge stand within reach of the mesh
        ASSERT_NE(ref, 0u) << target->name;
        EXPECT_TRUE(Connected(*mesh, start, startRef, at, ref)) << target->name;
    }
}

TEST_P(StageScenes, ItsStageComponentsAreWiredToTheirObjects) {
    const StageRow& row = GetParam();
    engine::Scene* scene = t.world.LoadSceneNow(row.scene);
    ASSERT_NE(scene, nullptr);
    auto* stage = game::StageManager::Instance();
    ASSERT_NE(stage, nullptr);
    engine::GameObject* player = t.world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(stage->PlayableCharacter(), player->GetComponent<game::PlayableCharacter>());
    EXPECT_EQ(stage->MainLight(), Named(*scene, "MainLight")->GetComponent<engine::Light>());
    ASSERT_NE(stage->Goal(), nullptr);
    // The registry's goal is set on both kinds of stage, so code asking for its pose needs no
    // special case for item stages.
    EXPECT_EQ(stage->Goal()->GetGameObject().name, row.clearType == 0 ? "Goal" : "GoalPose");
    EXPECT_EQ(stage->RideMidpoint() != nullptr, row.trainType == 1);
    EXPECT_NE(game::EffectManager::Instance(), nullptr);

    // Timelines: the keys of the stage's train type, each with a director and its timeline.
    const std::vector<std::string> keys = row.trainType == 1   ? std::vector<std::string>{"Arrive", "Success", "Failed"}
                                          : row.trainType == 2 ? std::vector<std::string>{"Start"}
                                                               : std::vector<std::string>{};
    auto* timelines = game::TimelineManager::Instance();
    // A stage without a train has no keys and must have no TimelineManager at all, not one with an
    // empty list.
    ASSERT_EQ(timelines != nullptr, !keys.empty());
    if (timelines) {
        ASSERT_EQ(timelines->timelineList.size(), keys.size());
        // Compared by index, so the order in the scene matters as well as the keys. The size
        // assertion above keeps the indexing in range.
        for (size_t i = 0; i < keys.size(); ++i) {
            const game::TimelineSet& set = timelines->timelineList[i];
            EXPECT_EQ(set.key, keys[i]);
            ASSERT_NE(set.director.Get(), nullptr) << set.key;
            EXPECT_NE(set.director.Get()->timeline, nullptr) << set.key;
            EXPECT_NE(set.director.Get()->GetBinding("Train"), nullptr) << set.key;
            EXPECT_NE(set.director.Get()->GetBinding("TrainBody"), nullptr) << set.key;
            // Still false for "Start" too: no frame has run since the load, and the opening plays
            // it only on the first one.
            EXPECT_FALSE(timelines->IsPlaying(set.key));
        }
    }
    const auto* opening = t.world.FindFirstActive<game::StepOffTrainStage>();
    EXPECT_EQ(opening != nullptr, row.trainType == 2);
    if (opening) EXPECT_EQ(opening->stepOffPoint.Get(), &Named(*scene, "StepOffPoint")->GetTransform());

    // Trains: every one listed, its leaves, walk points, puff and player; on ride stages it is away.
    engine::GameObject* trains = Named(*scene, "Trains");
    // No Trains object counts as zero trains, and then the registry's list has to be empty as
    // well.
    const size_t trainCount = trains ? trains->Children().size() : 0;
    ASSERT_EQ(stage->TrainList().size(), trainCount);
    for (const auto& handle : stage->TrainList()) {
        const game::Train* train = handle.Get();
        ASSERT_NE(train, nullptr);
        EXPECT_EQ(train->rightDoorList.size(), train->leftDoorList.size());
        // Guards the loop below, which would pass without testing anything if both lists were
        // empty.
        EXPECT_FALSE(train->rightDoorList.empty());
        for (const auto* list : {&train->rightDoorList, &train->leftDoorList})
            for (const auto& door : *list) EXPECT_NE(door.Get(), nullptr);
        ASSERT_EQ(train->stepOffEffectList.size(), 1u);
        EXPECT_NE(train->stepOffEffectList[0].Get(), nullptr);
        EXPECT_NE(train->rideTransform.Get(), nullptr);
        EXPECT_NE(train->stepOffTransform.Get(), nullptr);
        EXPECT_EQ(train->playerCharacter.Get(), stage->PlayableCharacter());
        engine::GameObject* body = Named(train->GetGameObject(), "Body");
        ASSERT_NE(body, nullptr);
        // On ride stages the body's own flag is off at load, while the train object stays listed
        // in the registry and keeps its doors and walk points.
        EXPECT_EQ(body->ActiveSelf(), row.trainType != 1);
    }

    if (row.clearType == 0) {
        const auto* goal = Named(*scene, "Goal")->GetComponent<game::Goal>();
        ASSERT_NE(goal, nullptr);
        EXPECT_FLOAT_EQ(goal->winningRunDistance, 5.0f);
    } else {
        const auto* counter = game::ItemCompleteManager::Instance();
        ASSERT_NE(counter, nullptr);
        // The manager counts only items that are active when it wakes, so a coin saved switched
        // off would make this number fall short of the children.
        EXPECT_EQ(counter->ClearNum(), static_cast<int>(Named(*scene, "Items")->Children().size()));
    }
    // On step-off stages the player starts inside the train, off the walkable floor, so its agent
    // stays off until the opening has handed over.
    EXPECT_EQ(player->GetComponent<engine::NavMeshAgent>()->IsEnabled(), row.trainType != 2);

    for (const auto* gate : t.world.FindAllActive<game::Gate>()) {
        ASSERT_EQ(gate->forwardGate.panels.size(), 2u);
        for (const auto& panel : gate->forwardGate.panels) EXPECT_NE(panel.panel.Get(), nullptr);
        EXPECT_GT(gate->openInterval, 0.0f);
        EXPECT_GT(gate->closeInterval, 0.0f);
    }
    // Areas is optional, but each direct child must carry at least one of the three area
    // components; otherwise it would be a zone without effect.
    if (engine::GameObject* areas = Named(*scene, "Areas"))
        for (const auto& area : areas->Children()) {
            const bool acts = area->GetComponent<game::BanTurnArea>() || area->GetComponent<game::DangerArea>() ||
                              area->GetComponent<game::SpeedUpArea>();
            EXPECT_TRUE(acts) << area->name;
            if (const auto* speed = area->GetComponent<game::SpeedUpArea>()) EXPECT_GT(speed->addMaxSpeed, 0.0f);
        }
    // These loops accept stages without such bystanders. A walker that is present needs two points
    // or more, none of them empty.
    for (const auto* walker : t.world.FindAllActive<game::DemoNPC>()) {
        EXPECT_GE(walker->pathList.size(), 2u) << walker->GetGameObject().name;
        for (const auto& point : walker->pathList) EXPECT_NE(point.Get(), nullptr);
    }
    for (const auto* runner : t.world.FindAllActive<game::LoopNPC>())
        EXPECT_NE(runner->loopPathList.Get(), nullptr) << runner->GetGameObject().name;
    for (const auto* wanderer : t.world.FindAllActive<game::WanderNPC>()) {
        EXPECT_GT(wanderer->radius, 0.0f);
        EXPECT_GT(wanderer->breakInterval, 0.0f);
    }
}
