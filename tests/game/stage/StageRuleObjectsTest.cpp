// The stage's rule objects acting on the player from its prefab: a gate's cycle, a gate from
// its stage template knocking the player down while closed and letting it through while open,
// the ban-turn, danger and speed-up areas (the player only), the animator-driven forward
// motion and the water grid tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshFilter.h"
#include "game/characters/PlayableCharacter.h"
#include "game/input/InputManager.h"
#include "game/stage/BanTurnArea.h"
#include "game/stage/DangerArea.h"
#include "game/stage/Gate.h"
#include "game/stage/RootMotionScript.h"
#include "game/stage/SimpleWater.h"
#include "game/stage/SpeedUpArea.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tools/stagebuild/TemplateLibrary.h"

using namespace engine;

namespace {

class RuleObjects : public test::CharacterStage {
protected:
    // An instance of a stage template ("Gate", "AreaDanger", ...) built into the test scene at
    // position, its way through along +z.
    GameObject* FromTemplate(const std::string& name, const stagebuild::Json& params, glm::vec3 position) {
        stagebuild::TemplateLibrary templates(RAILWALK_SOURCE_ASSETS);
        stagebuild::IdAllocator ids;
        stagebuild::Json node = templates.Expand("Prefabs/Stage/" + name, params, ids);
        stagebuild::StripDirectives(node);
        LoadContext context;
        context.file = name;
        GameObject* object = SceneBuilder::BuildTree(node, t.scene, nullptr, context);
        EXPECT_TRUE(context.errors.empty()) << (context.errors.empty() ? "" : context.errors[0]);
        if (object) object->GetTransform().SetPosition(position);
        return object;
    }
    game::PlayableCharacter* WalkingPlayer(glm::vec3 at) {
        game::PlayableCharacter* p = Spawn<game::PlayableCharacter>("Player", at);
        t.Step();
        p->StartGame();
        return p;
    }
    // Steps until the condition holds; false when it does not within seconds.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (done()) return true;
            t.Step();
        }
        return done();
    }
    static float Yaw(const GameObject* gate, const char* panel) {
        for (const auto& child : gate->Children())
            if (child->name == panel) return child->GetTransform().LocalEulerAngles().y;
        return 999.0f;
    }
};

}  // namespace

TEST_F(RuleObjects, AGateIsClosedForItsCloseIntervalThenOpenForItsOpenInterval) {
    GameObject* gate = FromTemplate("Gate", {{"width", 3}, {"open", 1}, {"close", 2}}, {0, 0, 0});
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->GetComponent<game::Gate>(), nullptr);
    // (seconds from the start, yaw of the left panel, of the right one)
    const struct { float at, left, right; } moments[] = {
        {0.1f, 0, 0}, {1.9f, 0, 0}, {2.4f, -90, 90}, {2.9f, -90, 90}, {3.4f, 0, 0}, {4.9f, 0, 0}, {5.4f, -90, 90}};
    float now = 0.0f;
    for (const auto& m : moments) {
        t.StepSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(std::remainder(Yaw(gate, "PanelLeft") - m.left, 360.0f), 0.0f, 0.5f) << m.at;
        EXPECT_NEAR(std::remainder(Yaw(gate, "PanelRight") - m.right, 360.0f), 0.0f, 0.5f) << m.at;
    }
    auto* component = gate->GetComponent<game::Gate>();
    component->forwardGate.panels[0].enable = false;  // a disabled panel stays where it is
    component->forwardGate.Close();
    t.StepSeconds(0.4f);
    EXPECT_NEAR(std::remainder(Yaw(gate, "PanelLeft") + 90.0f, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw(gate, "PanelRight"), 0.0f, 0.5f);
}

TEST_F(RuleObjects, AClosedGateKnocksThePlayerDownAndAnOpenOneLetsItThrough) {
    for (bool open : {false, true}) {
        // Open from 0.5 s on, or closed for the whole walk. (Knocked down, the player gets up
        // and goes through in its no-damage window.)
        GameObject* gate = FromTemplate("Gate", {{"width", 3}, {"open", 60}, {"close", open ? 0.5 : 60}}, {0, 0, -10});
        game::PlayableCharacter* player = WalkingPlayer({0, 0, -16});
        int damage = 0;
        player->OnDamage = [&] { ++damage; };
        t.StepSeconds(5.0f);
        EXPECT_EQ(damage, open ? 0 : 1) << open;
        if (open) EXPECT_GT(player->GetTransform().Position().z, -4.0f);  // through, never stopped
        t.world.Destroy(gate);
        t.world.Destroy(&player->GetGameObject());
        t.Step();
    }
}

TEST_F(RuleObjects, AreasActOnThePlayerOnly) {
    GameObject* danger = FromTemplate("AreaDanger", {{"width", 4}, {"length", 2}}, {0, 0, -10});
    ASSERT_NE(danger->GetComponent<game::DangerArea>(), nullptr);
    GameObject* speed = FromTemplate("AreaSpeedUp", {{"width", 4}, {"length", 2}, {"add", 3}}, {0, 0, 5});
    ASSERT_NE(speed->GetComponent<game::SpeedUpArea>(), nullptr);
    game::PlayableCharacter* player = WalkingPlayer({0, 0, -14});
    player->SetMaxSpeed(12.0f);
    FromTemplate("AreaDanger", {{"width", 2}, {"length", 2}}, {4.5f, 0, -10});  // off the player's way
    auto* bystander = Spawn<game::PlayableCharacter>("Player", {4.5f, 0, -14});  // the same character, not tagged Player
    bystander->GetGameObject().tag = "Obstacle";
    t.Step();
    bystander->StartGame();
    int damage = 0, bystanderDamage = 0;
    player->OnDamage = [&] { ++damage; };
    bystander->OnDamage = [&] { ++bystanderDamage; };
    bystander->GetTransform().SetPosition({4.5f, 0, -10});  // in the second danger area
    t.StepSeconds(0.5f);
    EXPECT_FALSE(bystander->IsFalling());
    t.StepSeconds(2.5f);  // the player walks in: a shake, then a fall
    EXPECT_TRUE(player->IsFalling());
    t.StepSeconds(2.0f);
    EXPECT_EQ(damage, 1);
    EXPECT_EQ(bystanderDamage, 0);
    // Speed-up entries raise the ceiling by 3 each time, at most to 20.
    auto* area = speed->GetComponent<game::SpeedUpArea>();
    auto* playerCollider = player->_collider.Get();
    for (float expected : {15.0f, 18.0f, 20.0f}) {
        area->OnTriggerEnter(*playerCollider);
        EXPECT_FLOAT_EQ(player->param.maxSpeed, expected);
    }
    const float bystanderCeiling = bystander->param.maxSpeed;
    area->OnTriggerEnter(*bystander->_collider.Get());
    EXPECT_FLOAT_EQ(bystander->param.maxSpeed, bystanderCeiling);
}

TEST_F(RuleObjects, AnObstacleFallDuringADangerAreaFallsStartCostsOneHeart) {
    GameObject* danger = FromTemplate("AreaDanger", {{"width", 4}, {"length", 2}}, {0, 0, -10});
    GameObject* cones = FromTemplate("ObstacleCones", Json::object(), {4, 0, -20});  // off the way
    game::PlayableCharacter* player = WalkingPlayer({0, 0, -14});
    int damage = 0;
    player->OnDamage = [&] { ++damage; };
    ASSERT_TRUE(StepUntil([&] { return StateOf(player->Anim()) == "ShirimochiStart"; }, 4.0f));  // shaken, now falling
    ASSERT_EQ(damage, 0);
    cones->GetTransform().SetPosition(player->GetTransform().Position());  // a second fall begins
    t.Step();
    ASSERT_FALSE(player->_collider->IsEnabled());  // the obstacle's no-damage window
    t.world.Destroy(danger);
    t.world.Destroy(cones);
    ASSERT_TRUE(StepUntil([&] { return player->StateMachine()->CurrentState()->State() == game::EnumCharacterState::Move; }, 4.0f));
    t.StepSeconds(0.5f);
    EXPECT_EQ(damage, 1);
    EXPECT_FALSE(player->IsFalling());  // the fall that was taken over waits for nothing
    EXPECT_TRUE(player->IsActivateTurn());
    EXPECT_TRUE(player->Agent()->IsEnabled());
}

TEST_F(RuleObjects, APlayerKnockedDownBeforeTheStartTurnsAfterIt) {
    game::PlayableCharacter* player = Spawn<game::PlayableCharacter>("Player", {0, 0, -10});
    t.Step();
    player->StopMove(true);  // waiting for the start, as the stage leaves it
    int turns = 0;
    player->OnTurn = [&] { ++turns; };
    GameObject* cones = FromTemplate("ObstacleCones", Json::object(), {4, 0, -20});
    cones->GetTransform().SetPosition(player->GetTransform().Position());
    ASSERT_TRUE(StepUntil([&] { return StateOf(player->Anim()) == "ShirimochiStart"; }, 1.0f));
    t.world.Destroy(cones);
    t.StepSeconds(3.0f);  // down and up again
    ASSERT_FALSE(player->IsFalling());
    player->StopMove(false);  // the start
    player->StartGame();
    game::InputManager::Instance().Init();
    t.PressKey("space");
    t.Step();
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(glm::distance(player->GetMoveDir(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(RuleObjects, ABanTurnAreaHoldsTurningOffInsideAndGivesItBackOnlyOnTheWayOut) {
    GameObject* ban = FromTemplate("AreaBanTurn", {{"width", 4}, {"length", 10}}, {0, 0, -8});
    auto* area = ban->GetComponent<game::BanTurnArea>();
    ASSERT_NE(area, nullptr);
    game::PlayableCharacter* player = WalkingPlayer({0, 0, -16});
    t.StepSeconds(2.5f);  // inside
    EXPECT_FALSE(player->IsActivateTurn());
    EXPECT_EQ(area->Cache(), player);
    player->SetActivateTurn(true);  // a fall ending inside gives turning back...
    t.StepSeconds(0.1f);
    EXPECT_FALSE(player->IsActivateTurn());  // ...and the next physics step takes it again
    t.StepSeconds(2.5f);  // out at the far side
    EXPECT_GT(player->GetTransform().Position().z, -3.0f);
    EXPECT_TRUE(player->IsActivateTurn());
    EXPECT_EQ(area->Cache(), nullptr);
}

TEST_F(RuleObjects, APlayFailingInsideABanTurnAreaLeavesTurningOff) {
    FromTemplate("AreaBanTurn", {{"width", 4}, {"length", 20}}, {0, 0, -5});
    game::PlayableCharacter* player = WalkingPlayer({0, 0, -14});
    t.StepSeconds(1.0f);
    ASSERT_FALSE(player->IsActivateTurn());
    // The failure: the play stops the player and switches its collider off (no exit comes).
    player->SetAlive(false);
    player->SetActivateObstacleCollision(false);
    player->StopMove(true);
    t.StepSeconds(1.0f);
    EXPECT_FALSE(player->IsActivateTurn());
}

TEST_F(RuleObjects, RootMotionMovesTheObjectAlongZByTheAnimatorsRunSpeed) {
    GameObject* runner = t.Create("Runner");
    runner->GetTransform().SetPosition({1, 2, 3});
    auto* animator = runner->AddComponent<Animator>();
    runner->AddComponent<game::RootMotionScript>();
    animator->SetFloat("Runspeed", 3.0f);
    t.StepSeconds(1.0f);  // no graph poses the animator: it hands over no motion
    EXPECT_EQ(runner->GetTransform().Position(), glm::vec3(1, 2, 3));
    AnimationGraph graph = AnimationGraph::Create("runner");
    graph.SetOutput("runner", animator, graph.CreateClip(AnimationClip::Load("Animations/Player/Run")));
    graph.Play();
    t.Step(30);
    const glm::vec3 p = runner->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_NEAR(p.z, 6.0f, 1e-3f);
    graph.Destroy();
}

TEST_F(RuleObjects, TheWaterToolBuildsAGridOfWholeNumberPointsFacingUp) {
    GameObject* water = t.Create("Water");
    auto* tool = water->AddComponent<game::SimpleWater>();
    tool->xSize = 3;
    tool->ySize = 2;
    tool->Generate();  // no mesh filter: an error, nothing built
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no MeshFilter"));
    auto* filter = water->AddComponent<MeshFilter>();
    tool->Generate();
    const MeshData& mesh = filter->Mesh();
    EXPECT_EQ(mesh.name, "Procedural Grid");
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.TriangleCount(), 12u);
    EXPECT_EQ(mesh.vertices[5].position, glm::vec3(1, 0, 1));
    EXPECT_EQ(mesh.vertices[11].uv, glm::vec2(1, 1));
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(tool->vertices.size(), 12u);
}
