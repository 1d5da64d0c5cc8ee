// The player character from its prefab: walking on and turning, obstacle falls with the
// no-damage window, hearts running out, falls ending after the play, items, the goal run and
// danger-area shakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "game/characters/DemoNPC.h"
#include "game/characters/PlayableCharacter.h"
#include "game/characters/WanderNPC.h"
#include "game/core/StageData.h"
#include "game/input/InputManager.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/Item.h"
#include "game/stage/StageManager.h"
#include "tests/game/characters/CharacterFixture.h"

using namespace engine;
using game::EnumCharacterState;
using game::PlayableCharacter;

namespace {

// Runs the player prefab through a whole play: moving, falling, collecting and finishing. The
// constructor has it walking along +z before a test body starts, so tests put boxes or bystanders
// in its path, or call its methods directly, and then step the world. Results are read from three
// places that must agree: the animation state, the state machine, and the agent, collider and turn
// switches. Several tests end the play in the middle of a fall or shake, to show that its late
// ending does not switch movement back on.
class Player : public test::CharacterStage {
protected:
    Player() {
        // Starts 5 m from the floor's near end at z = -20, which leaves 35 m ahead.
        player = Spawn<PlayableCharacter>("Player", {0, 0, -15});
        t.Step();
        player->StartGame();
    }
    std::string State() const { return StateOf(player->Anim()); }
    EnumCharacterState Machine() const { return player->StateMachine()->CurrentState()->State(); }
    glm::vec3 Position() const { return player->GetTransform().Position(); }
    // Steps until the animation state is `state`; false when it does not come within seconds.
    bool StepUntilState(const std::string& state, float seconds) {
        // A step is 1/30 s. The state is checked before stepping, so one that is already there
        // costs no frame, and once more after the last step.
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (State() == state) return true;
            t.Step();
        }
        return State() == state;
    }

    PlayableCharacter* player = nullptr;
};

}  // namespace

TEST_F(Player, WalksOnSpeedingUpAndTurnsRightOnTheTurnKey) {
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Machine(), EnumCharacterState::Move);
    t.StepSeconds(0.5f);
    EXPECT_EQ(State(), "Walk");
    t.StepSeconds(1.0f);
    EXPECT_EQ(State(), "Run");  // above 3 m/s
    EXPECT_NEAR(player->param.speed, 4.0f, 1e-4f);
    EXPECT_GT(Position().z, -11.0f);
    int turns = 0;
    player->OnTurn = [&] { ++turns; };
    game::InputManager::Instance().Init();
    t.PressKey("space");
    t.Step();
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(glm::distance(player->GetMoveDir(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(player->param.speed, 3.0f, 0.1f);  // one brake, then a step or two of speed-up
    const float x = Position().x;
    // At 3 m/s or more, a second is enough for 2.5 m along the new direction.
    t.StepSeconds(1.0f);
    EXPECT_GT(Position().x, x + 2.5f);
    // The body turns to face the way it walks.
    EXPECT_GT(player->BaseModel()->Forward().x, 0.99f);
}

TEST_F(Player, AnObstacleKnocksItDownCostsAHeartAndItGetsUpAgain) {
    GameObject* obstacle = Box("Bench", {0, 0.5f, -13}, {2, 1, 0.3f});
    int damage = 0;
    player->OnDamage = [&] { ++damage; };
    ASSERT_TRUE(StepUntilState("ShirimochiStart", 3.0f));
    const glm::vec3 hitAt = Position();
    EXPECT_FALSE(player->_collider->IsEnabled());  // the no-damage window has begun
    EXPECT_FALSE(player->IsActivateTurn());
    // With the bench gone, no second hit on it can add damage or start another fall during the
    // checks that follow.
    t.world.Destroy(obstacle);
    t.Step();
    EXPECT_NE(player->impulseSource->Displacement(), glm::vec3(0.0f));  // the camera shakes
    t.StepSeconds(0.5f);
    EXPECT_NEAR(Position().z, hitAt.z - 1.0f, 0.05f);  // slid back against its way
    EXPECT_EQ(State(), "ShirimochiLoop");
    EXPECT_EQ(damage, 1);
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    ASSERT_TRUE(StepUntilState("ShirimochiEnd", 1.2f));
    ASSERT_TRUE(StepUntilState("Walk", 1.0f));
    EXPECT_EQ(Machine(), EnumCharacterState::Move);
    EXPECT_TRUE(player->IsActivateTurn());
    // The fall leaves a speed of 0.5 and entering Move takes the brake of 1 off, which gives -0.5,
    // so the floor of 2 wins.
    EXPECT_NEAR(player->param.speed, 2.0f, 0.1f);  // walks on from the floor: max(2, 0.5 - 1)
    // The no-damage window outlasts the fall: the player walks again while its collider is still
    // off.
    EXPECT_FALSE(player->_collider->IsEnabled());
    t.StepSeconds(1.0f);
    EXPECT_TRUE(player->_collider->IsEnabled());  // 3 s after the hit
    EXPECT_EQ(damage, 1);
}

TEST_F(Player, WithNoHeartsLeftItStaysDown) {
    auto stage = std::make_shared<game::StageData>();
    stage->heartNum = 1;
    player->SetStageData(stage);
    // The heart is taken in this callback, so the count is 0 only after OnDamage has run, and the
    // decision to stay down has to see that later value.
    player->OnDamage = [stage] { --stage->heartNum; };
    Box("Bench", {0, 0.5f, -13}, {2, 1, 0.3f});
    ASSERT_TRUE(StepUntilState("ShirimochiLoop", 3.0f));
    // Longer than a fall with hearts left takes, where getting up begins within 1.2 s, so a late
    // recovery would show.
    t.StepSeconds(5.0f);
    EXPECT_EQ(State(), "ShirimochiLoop");
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    EXPECT_FALSE(player->IsActivateTurn());
    EXPECT_FALSE(player->Agent()->IsEnabled());
}

TEST_F(Player, AFallEndingAfterThePlayEndedGivesNoMovementBack) {
    Box("Bench", {0, 0.5f, -13}, {2, 1, 0.3f});
    ASSERT_TRUE(StepUntilState("ShirimochiStart", 3.0f));
    // Time runs out while it is down: the play stops it and it is no longer alive.
    player->StopMove(true);
    player->SetActivateTurn(false);
    player->SetActivateObstacleCollision(false);
    player->SetAlive(false);
    // Four seconds cover both the rest of the fall and the 3 s window, the two endings that could
    // switch something back on.
    t.StepSeconds(4.0f);
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    EXPECT_FALSE(player->Agent()->IsEnabled());
    EXPECT_FALSE(player->IsActivateTurn());
    EXPECT_FALSE(player->_collider->IsEnabled());  // the window ended while not alive
}

TEST_F(Player, ASecondFallDuringTheFirstsStartTakesItsLandingOver) {
    int damage = 0;
    player->OnDamage = [&] { ++damage; };
    t.StepSeconds(0.5f);
    player->PlayShirimochi(player->GetTransform().Position() + glm::vec3(0, 0, 1));
    // Five frames are about 0.17 s, so the second fall begins before the first has landed.
    t.Step(5);
    player->PlayShirimochi(player->GetTransform().Position() + glm::vec3(0, 0, 1));
    t.StepSeconds(4.0f);
    EXPECT_EQ(damage, 1);  // one landing
    EXPECT_FALSE(player->IsFalling());  // the first fall ended when the second took over
    // The second fall still has to give movement back, although it cut the first one short.
    EXPECT_EQ(Machine(), EnumCharacterState::Move);
    EXPECT_TRUE(player->Agent()->IsEnabled());
}

TEST_F(Player, ItemsAreTakenAndEveryItemContactPaysACoin) {
    int coins = 0;
    player->OnGetCoin = [&] { ++coins; };
    GameObject* coin = Box("Coin", {0, 0.5f, -13}, {0.5f, 0.5f, 0.5f}, "Item", true);
    auto* item = coin->AddComponent<game::Item>();
    // The tag alone pays the coin, so this box counts although it has no Item to take. The lamp
    // has neither and adds nothing, which makes two.
    Box("Sparkle", {0, 0.5f, -11}, {0.5f, 0.5f, 0.5f}, "Item", true);  // tagged, no Item
    Box("Lamp", {0, 0.5f, -10}, {0.5f, 0.5f, 0.5f}, "Untagged", true);
    t.StepSeconds(3.0f);
    EXPECT_EQ(coins, 2);
    // Taking the item switches off both the object and its collider.
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_FALSE(item->GetComponent<Collider>()->IsEnabled());
    EXPECT_EQ(State(), "Run");  // nothing knocked it down
}

TEST_F(Player, TheGoalRunEndsFacingTheGoalWithTheLightBehindAndADance) {
    GameObject* stageObject = t.Create("Stage");
    auto* rules = stageObject->AddComponent<game::GameRuleManager>();
    // The run length comes from GameRuleManager, while the goal and the light come from
    // StageManager.
    rules->SetWinningRunDistance(2.0f);
    auto* stage = stageObject->AddComponent<game::StageManager>();
    GameObject* goal = t.Create("Goal");
    goal->GetTransform().SetEulerAngles({0, 180, 0});
    stage->goal = Handle<Transform>(&goal->GetTransform());
    GameObject* light = t.Create("Sun");
    // The pitch of 50 must survive and the yaw of 30 must be replaced by the goal's yaw plus 180.
    light->GetTransform().SetEulerAngles({50, 30, 0});
    stage->mainLight = Handle<Light>(light->AddComponent<Light>());
    t.StepSeconds(1.0f);
    int finished = 0;
    const float z = Position().z;
    player->PerformanceGoal([&] { ++finished; });
    t.StepSeconds(0.5f);
    // The callback has to wait for the run, which half a second is too short to complete.
    EXPECT_EQ(finished, 0);
    t.StepSeconds(3.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(Position().z, z + 1.5f);
    EXPECT_EQ(State(), "Dance");
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 180.0f, 0.1f);
    EXPECT_NEAR(light->GetTransform().EulerAngles().y, 0.0f, 0.1f);  // 180 + 180
    EXPECT_NEAR(light->GetTransform().EulerAngles().x, 50.0f, 0.1f);
    EXPECT_NEAR(player->param.maxSpeed, 0.5f, 1e-4f);  // the ceiling fell by 0.2 a frame
}

TEST_F(Player, WithoutARunDistanceOrStageServicesTheGoalRunStillFinishesNextFrame) {
    int finished = 0;
    // With no distance to run, the callback still comes a frame later and not inside the call, so
    // a caller can finish its own work first.
    player->PerformanceGoal([&] { ++finished; });
    EXPECT_EQ(finished, 0);
    t.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(State(), "Dance");
}

TEST_F(Player, ADangerAreaShakesItThenKnocksItDown) {
    int damage = 0;
    player->OnDamage = [&] { ++damage; };
    t.StepSeconds(0.5f);
    player->PlayShakeAndShirimochi(Position() + glm::vec3(0, 0, 0.5f));
    // During the shake the agent is already off, so the player stays put before the fall itself
    // starts.
    t.Step();
    EXPECT_EQ(State(), "Shake");
    EXPECT_FALSE(player->Agent()->IsEnabled());
    ASSERT_TRUE(StepUntilState("ShirimochiStart", 1.0f));
    ASSERT_TRUE(StepUntilState("ShirimochiLoop", 1.0f));
    EXPECT_EQ(damage, 1);
    ASSERT_TRUE(StepUntilState("Walk", 2.5f));
}

TEST_F(Player, RunningIntoABystanderOfAnyKindKnocksBothDown) {
    for (const char* kind : {"DemoNPC", "LoopNPC", "WanderNPC"}) {
        // Placed 3 m ahead of where the player is now, since it has moved on since the previous
        // round.
        auto* bystander = Spawn<game::NavCharacter>(kind, {player->GetTransform().Position().x, 0, Position().z + 3});
        ASSERT_NE(bystander, nullptr) << kind;
        if (auto* wanderer = dynamic_cast<game::WanderNPC*>(bystander)) wanderer->radius = 0.0f;  // stays put
        ASSERT_TRUE(StepUntilState("ShirimochiStart", 3.0f)) << kind;
        // The bystander gets one more frame to show its own fall.
        t.Step();
        EXPECT_EQ(StateOf(bystander->Anim()), "ShirimochiStart") << kind;
        EXPECT_FALSE(bystander->Agent()->IsEnabled()) << kind;
        t.StepSeconds(2.4f);  // both are up again before the player's window ends
        EXPECT_TRUE(bystander->Agent()->IsEnabled()) << kind;
        // 0.5 is the speed a fall leaves behind.
        EXPECT_FLOAT_EQ(bystander->param.speed, 0.5f) << kind;
        t.world.Destroy(&bystander->GetGameObject());
        // 2.4 s plus this second exceed the 3 s window, so the player can be hit again by the next
        // kind. The bystander is removed first, so it cannot be the one that does it.
        t.StepSeconds(1.0f);
    }
}

TEST_F(Player, ATurnWhileStandingStillIsStillATurn) {
    // Stopping leaves the Move state, yet the turn key must still change the direction and call
    // OnTurn without starting the walk again.
    player->StopMove(true);
    int turns = 0;
    player->OnTurn = [&] { ++turns; };
    game::InputManager::Instance().Init();
    t.PressKey("space");
    t.Step();
    EXPECT_EQ(turns, 1);
    EXPECT_NEAR(player->GetMoveDir().x, 1.0f, 1e-5f);
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
}

TEST_F(Player, TheMoveMotionFollowsTheSpeed) {
    // Both limits belong to the slower motion: exactly 3 still walks and exactly 0.001 still
    // idles, while the values just above them switch. There is no step in between, because one
    // could change the speed.
    const struct { float speed; const char* state; } cases[] = {
        {3.0f, "Walk"}, {3.0001f, "Run"}, {0.001f, "Idle"}, {0.0011f, "Walk"}};
    for (const auto& c : cases) {
        player->SetSpeed(c.speed);
        player->PlayMoveMotion();
        EXPECT_EQ(State(), c.state) << c.speed;
    }
}

TEST_F(Player, TheGoalRunLowersTheCeilingAFifthEachFrameDownToAHalfUntilTheBudgetIsSpent) {
    auto* rules = t.Create("Rules")->AddComponent<game::GameRuleManager>();
    rules->SetWinningRunDistance(20.0f);  // too far to arrive within the budget
    player->SetMaxSpeed(5.0f);
    int finished = 0;
    player->PerformanceGoal([&] { ++finished; });  // the first reduction comes within the call
    // One reduction in the call and 21 in the steps take 22 x 0.2 = 4.4 off 5, which leaves 0.6.
    // The next would give 0.4 and is held at 0.5.
    t.Step(21);
    EXPECT_NEAR(player->param.maxSpeed, 0.6f, 1e-4f);  // 22 reductions
    t.Step();
    EXPECT_FLOAT_EQ(player->param.maxSpeed, 0.5f);
    // 82 frames are about 2.7 s, still within the budget; the half second after them goes past it
    // and ends the run without arrival.
    t.Step(60);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(player->param.maxSpeed, 0.5f);
    t.StepSeconds(0.5f);
    EXPECT_EQ(finished, 1);
}

TEST_F(Player, AShakeEndingAfterThePlayFailedIsNotFollowedByItsFall) {
    int damage = 0;
    player->OnDamage = [&] { ++damage; };
    t.StepSeconds(0.5f);
    player->PlayShakeAndShirimochi(Position() + glm::vec3(0, 0, 0.5f));
    t.Step();
    // The time runs out during the shake: the play stops the player and it is no longer alive.
    player->SetActivateTurn(false);
    player->StopMove(true);
    player->SetAlive(false);
    player->SetActivateObstacleCollision(false);
    // Enough time for the shake to end and for a fall to land, had one followed.
    t.StepSeconds(3.0f);
    EXPECT_EQ(damage, 0);
    EXPECT_NE(State(), "ShirimochiLoop");
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    EXPECT_FALSE(player->Agent()->IsEnabled());
}

TEST_F(Player, AFallEndingAfterTheGoalRunBeganGivesNoMovementBack) {
    Box("Bench", {0, 0.5f, -13}, {2, 1, 0.3f});
    ASSERT_TRUE(StepUntilState("ShirimochiLoop", 3.0f));
    // The last item is picked while it sits: the goal, then the result, while it is still down.
    int finished = 0;
    player->SetActivateObstacleCollision(false);
    player->SetActivateTurn(false);
    // There is no run distance here, so the goal finishes within the two steps, while the player
    // is still on the ground.
    player->PerformanceGoal([&] { ++finished; });
    t.Step(2);
    ASSERT_EQ(finished, 1);
    player->Agent()->SetEnabled(false);
    player->StopMove(true);
    // Lets the fall run out. It must end, as IsFalling shows, but leave the agent, the turning and
    // the Idle state as the finished play set them.
    t.StepSeconds(3.0f);
    EXPECT_FALSE(player->IsFalling());
    EXPECT_EQ(Machine(), EnumCharacterState::Idle);
    EXPECT_FALSE(player->Agent()->IsEnabled());
    EXPECT_FALSE(player->IsActivateTurn());
}
