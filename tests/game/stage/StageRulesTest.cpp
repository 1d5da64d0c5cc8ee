// Stage rule objects the characters use: the rule hub's step-off event, the bystanders' loop of
// points, and items picked by the player.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/TestWorld.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/Item.h"
#include "game/stage/NPCLoopPointList.h"

using namespace engine;
using engine::testing::TestWorld;

// These tests try small stage components on their own in a bare TestWorld. Objects are made in
// code, the component is added and its methods are called directly, and the world is stepped where
// movement takes time. Results are read from return values, positions and the callbacks a test
// sets. The item tests share a fixture that makes a coin with a trigger collider.
TEST(GameRuleManager, StepOffRaisesItsEventOnlyWhenSet) {
    TestWorld t;
    auto* rules = t.Create("Rules")->AddComponent<game::GameRuleManager>();
    rules->StepOff();  // unset: nothing
    int raised = 0;
    rules->OnStepOff = [&] { ++raised; };
    rules->StepOff();
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(rules->WinningRunDistance(), 0.0f);
    rules->SetWinningRunDistance(5.0f);
    EXPECT_FLOAT_EQ(rules->WinningRunDistance(), 5.0f);
}

TEST(NPCLoopPointList, PointsWrapRoundAndTheNearestWinsWithTheLowerIndexOnTies) {
    TestWorld t;
    auto* loop = t.Create("Loop")->AddComponent<game::NPCLoopPointList>();
    glm::vec3 point(9.0f);
    EXPECT_FALSE(loop->GetNextPath(3, point));  // no points: an error, no point, no division
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "has no points"));
    // With no points the answer is still 0, so an index alone does not prove that a point exists.
    EXPECT_EQ(loop->GetNearPointIndex({1, 0, 0}), 0);
    for (float x : {0.0f, 2.0f, 4.0f}) {
        GameObject* p = t.Create("P");
        p->GetTransform().SetPosition({x, 0, 0});
        loop->loopPathList.emplace_back(&p->GetTransform());
    }
    // With three points, index 7 wraps to 7 % 3 = 1, the point at x 2.
    ASSERT_TRUE(loop->GetNextPath(7, point));
    EXPECT_EQ(point, glm::vec3(2, 0, 0));
    EXPECT_EQ(loop->GetNearPointIndex({3, 0, 0}), 1);  // as near to 2 as to 4: the first
    // The height of 5 adds the same to each distance, so x decides: 0.1 away from 4 but 1.9 away
    // from 2.
    EXPECT_EQ(loop->GetNearPointIndex({3.9f, 5, 0}), 2);
}

namespace {
class Items : public ::testing::Test {
protected:
    game::Item* MakeItem(bool withColliderField) {
        GameObject* o = t.Create("Coin");
        o->tag = "Item";
        o->GetTransform().SetPosition({0, 1, 0});
        auto* collider = o->AddComponent<SphereCollider>();
        collider->isTrigger = true;
        auto* item = o->AddComponent<game::Item>();
        // Left unset in one round, so the item must find the collider on its own object; the test
        // expects the same result both ways.
        if (withColliderField) item->itemCollider = Handle<Collider>(collider);
        return item;
    }
    TestWorld t;
};
}  // namespace

TEST_F(Items, PickedOnceTheyRiseAndGoAway) {
    for (bool withColliderField : {true, false}) {
        game::Item* item = MakeItem(withColliderField);
        int got = 0;
        item->OnGet = [&] { ++got; };
        t.Step(3);  // spinning
        item->Get();
        // A second pick must change nothing, so the count stays at 1.
        item->Get();
        EXPECT_EQ(got, 1) << withColliderField;
        // Off at once, before another step, so the item cannot be touched again while it rises.
        EXPECT_FALSE(item->GetComponent<Collider>()->IsEnabled()) << withColliderField;
        t.StepSeconds(0.2f);
        EXPECT_TRUE(item->GetGameObject().ActiveSelf());
        // The coin starts at y 1. After 0.2 s it is above 1.5 and still active; after 0.4 s it has
        // risen by 3 to y 4 and is switched off.
        EXPECT_GT(item->GetTransform().Position().y, 1.5f);
        t.StepSeconds(0.2f);
        EXPECT_FALSE(item->GetGameObject().ActiveSelf()) << withColliderField;
        EXPECT_NEAR(item->GetTransform().Position().y, 4.0f, 1e-4f);
    }
}

TEST_F(Items, AGoalItemMovesItsTargetAway) {
    game::Item* item = MakeItem(true);
    item->isGoal = true;
    GameObject* gate = t.Create("Gate");
    gate->GetTransform().SetPosition({3, 2, 1});
    item->target = Handle<Transform>(&gate->GetTransform());
    item->MoveAfterGoal();
    t.StepSeconds(0.6f);
    // Only x changes, from 3 to -6.5; y and z stay as they were.
    EXPECT_EQ(gate->GetTransform().Position(), glm::vec3(-6.5f, 2, 1));
}

// The player's touch (Pickup): a goal item moves its target away first; every item is picked.
TEST_F(Items, ATouchPicksTheItemAndAGoalItemAlsoMovesItsTargetAway) {
    for (bool goal : {true, false}) {
        game::Item* item = MakeItem(true);
        item->isGoal = goal;
        GameObject* gate = t.Create("Gate");
        gate->GetTransform().SetPosition({3, 2, 1});
        item->target = Handle<Transform>(&gate->GetTransform());
        int got = 0;
        item->OnGet = [&] { ++got; };
        // Called through the Pickup base, so this one call must do both the picking and the goal's
        // move.
        static_cast<game::Pickup*>(item)->PickUp();
        t.StepSeconds(0.6f);
        EXPECT_EQ(got, 1) << goal;
        // The target is set in both rounds, so it is isGoal that decides: without it the gate
        // stays at x 3.
        EXPECT_EQ(gate->GetTransform().Position(), goal ? glm::vec3(-6.5f, 2, 1) : glm::vec3(3, 2, 1)) << goal;
    }
}
