// The stage services the play loop calls: timelines by key (registration, play once, pause and
// resume), train doors, the walks into and out of a train, step-off puffs, the four markers,
// the registry's train operations, the goal and the item count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/PlayableDirector.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/characters/PlayableCharacter.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/Goal.h"
#include "game/stage/Item.h"
#include "game/stage/ItemCompleteManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/StepOffTrainStage.h"
#include "game/stage/TimelineManager.h"
#include "game/stage/Train.h"
#include "tests/game/characters/CharacterFixture.h"

using namespace engine;
using game::EnumCharacterState;

namespace {

// A timeline of `duration` seconds moving the object bound as "Body" along x by one metre a
// second, with the given marker entries on the object bound as "Train".
std::shared_ptr<const TimelineAsset> Timeline(double duration, Json markers = Json::array()) {
    // The body moves from x 0 to x `duration` in `duration` seconds, so its x reads as the
    // timeline's clock: x 4 means 4 seconds in. With wrapMode "None" the timeline stops at its
    // end, which leaves the body at the last key.
    return TimelineAsset::FromJson(
        {{"duration", duration},
         {"wrapMode", "None"},
         {"tracks", Json::array({{{"type", "Transform"}, {"binding", "Body"},
                                  {"position", Json::array({Json::array({0, {0, 0, 0}}), Json::array({duration, {duration, 0, 0}})})}},
                                 {{"type", "Marker"}, {"binding", "Train"}, {"markers", std::move(markers)}}})}},
        "inline");
}

// Adds builders for directors, timeline managers, trains and the stage registry to the character
// fixture. The tests combine them by hand, so each shows exactly the wiring it depends on.
class StageServices : public test::CharacterStage {
protected:
    // A director on its own object, its "Body" and "Train" bound to the given objects.
    PlayableDirector* Director(std::shared_ptr<const TimelineAsset> timeline, GameObject* body, GameObject* trainObject = nullptr) {
        // A null trainObject is a valid choice for tests whose timelines carry no markers.
        auto* director = t.Create("Director")->AddComponent<PlayableDirector>();
        director->timeline = std::move(timeline);
        director->SetBinding("Body", body);
        director->SetBinding("Train", trainObject);
        return director;
    }
    // A TimelineManager whose entries are set before it is created, as a scene file sets them.
    game::TimelineManager* Manager(std::vector<game::TimelineSet> sets) {
        // The component registers its entries when its object wakes. Added to an active object, it
        // would wake with an empty list and register nothing, so the object is off until
        // timelineList is filled.
        GameObject* o = t.Create("Timelines");
        o->SetActive(false);
        auto* manager = o->AddComponent<game::TimelineManager>();
        manager->timelineList = std::move(sets);
        o->SetActive(true);
        return manager;
    }
    // A null director is allowed and makes an entry with a key but nothing to play.
    static game::TimelineSet Set(const std::string& key, PlayableDirector* director) {
        game::TimelineSet set;
        set.key = key;
        set.director = Handle<PlayableDirector>(director);
        return set;
    }

    // A train with one leaf each side at z -0.4 and +0.4, a ride point inside and a step-off
    // point on the platform, walking `player`.
    game::Train* MakeTrain(game::PlayableCharacter* player) {
        // In world space the ride point is at x -3 + 0.5 = -2.5, the step-off point at -3 + 3.1 =
        // 0.1 and the leaves at x -1.6. The walking tests below rely on these numbers.
        GameObject* root = t.Create("Train");
        root->GetTransform().SetPosition({-3, 0, 0});
        auto* train = root->AddComponent<game::Train>();
        GameObject* right = t.Create("DoorRight", &root->GetTransform());
        right->GetTransform().SetLocalPosition({1.4f, 1, -0.4f});
        GameObject* left = t.Create("DoorLeft", &root->GetTransform());
        left->GetTransform().SetLocalPosition({1.4f, 1, 0.4f});
        GameObject* ride = t.Create("Ride", &root->GetTransform());
        ride->GetTransform().SetLocalPosition({0.5f, 0, 0});
        GameObject* stepOff = t.Create("StepOff", &root->GetTransform());
        stepOff->GetTransform().SetLocalPosition({3.1f, 0, 0});
        train->rightDoorList = {Handle<Transform>(&right->GetTransform())};
        train->leftDoorList = {Handle<Transform>(&left->GetTransform()), {}};  // an empty entry is skipped
        train->rideTransform = Handle<Transform>(&ride->GetTransform());
        train->stepOffTransform = Handle<Transform>(&stepOff->GetTransform());
        train->playerCharacter = Handle<game::PlayableCharacter>(player);
        return train;
    }
    // Local z is the axis the leaves slide along. Only the first leaf of the side is read, so the
    // list must not be empty and its first handle must resolve.
    static float DoorZ(const game::Train* train, bool right) {
        const auto& list = right ? train->rightDoorList : train->leftDoorList;
        return list[0].Get()->LocalPosition().z;
    }
    // The player may be null, for tests that need only the trains. Unlike Manager(), this fills
    // the fields after the component was added to an active object.
    game::StageManager* Stage(game::PlayableCharacter* player, std::vector<game::Train*> trains) {
        auto* stage = t.Create("StageManagers")->AddComponent<game::StageManager>();
        stage->playableCharacter = Handle<game::PlayableCharacter>(player);
        for (game::Train* train : trains) stage->trainList.emplace_back(train);
        return stage;
    }
};

}  // namespace

TEST_F(StageServices, ABadKeyStopsTheTimelineRegistrationThereAndAMissingDirectorIsLeftOut) {
    GameObject* body = t.Create("Body");
    PlayableDirector* arrive = Director(Timeline(4), body);
    PlayableDirector* failed = Director(Timeline(4), body);
    // The error is a part of the message expected in the log; registered names the keys that must
    // still be playable afterwards.
    struct Case {
        std::vector<game::TimelineSet> sets;
        const char* error;
        std::vector<std::string> registered;  // of "Arrive", "Success", "Failed"
    };
    // In the first row the empty key at index 1 ends the registration, so "Failed" at index 2 is
    // lost. In the second, "Success" is merely left out, but the repeated "Arrive" at index 2 ends
    // it and "Failed" is lost again. In the third, the entry without a director is skipped and
    // both entries after it register.
    const Case cases[] = {
        {{Set("Arrive", arrive), Set("", failed), Set("Failed", failed)}, "timelineList[1] has no key", {"Arrive"}},
        {{Set("Arrive", arrive), Set("Success", nullptr), Set("Arrive", failed), Set("Failed", failed)},
         "timelineList[2]: key 'Arrive' is already registered",
         {"Arrive"}},
        {{Set("Success", nullptr), Set("Arrive", arrive), Set("Failed", failed)}, "('Success') has no director", {"Arrive", "Failed"}},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check for this one.
        t.log.Clear();
        game::TimelineManager* manager = Manager(c.sets);
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, c.error)) << c.error;
        auto registered = [&](const std::string& key) {
            return std::find(c.registered.begin(), c.registered.end(), key) != c.registered.end();
        };
        // All three keys are tried in each case, so a key that was left out is also shown to be
        // harmless to play.
        for (const char* key : {"Arrive", "Success", "Failed"}) {
            manager->PlayTimeline(key, 0);
            EXPECT_EQ(manager->IsPlaying(key), registered(key)) << c.error << ": " << key;
        }
        EXPECT_TRUE(arrive->IsPlaying()) << c.error;  // a repeated key never takes over the first's director
        // In the second case this director is also listed under the repeated "Arrive", so it would
        // be running here if the repeat had replaced the first entry.
        EXPECT_EQ(failed->IsPlaying(), registered("Failed")) << c.error;
        // The directors are shared by the cases. Left running, they would make the next case's
        // IsPlaying checks true even if its manager had played nothing. The manager is destroyed,
        // and a frame is run, before the next one is built.
        arrive->Stop();
        failed->Stop();
        t.world.Destroy(&manager->GetGameObject());
        t.Step();
    }
}

TEST_F(StageServices, AKeyPlaysOnceFromItsOffsetEvenAfterPausingOrFinishing) {
    GameObject* body = t.Create("Body");
    PlayableDirector* director = Director(Timeline(6), body);
    game::TimelineManager* manager = Manager({Set("Arrive", director)});
    EXPECT_FALSE(manager->IsPlaying("Arrive"));
    manager->PauseTimeline("Arrive");  // not started: the director stays stopped
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    manager->PlayTimeline("Arrive", 4);
    EXPECT_NEAR(body->GetTransform().Position().x, 4.0f, 1e-4f);  // posed at the offset at once
    EXPECT_TRUE(manager->IsPlaying("Arrive"));
    manager->PauseTimeline("Arrive");
    // Ten frames are a third of a second; a running timeline would have moved the body to about x
    // 4.33.
    t.Step(10);
    EXPECT_NEAR(body->GetTransform().Position().x, 4.0f, 1e-4f);
    manager->PlayTimeline("Arrive", 0);  // started already: nothing, even while paused
    EXPECT_EQ(director->State(), DirectorState::Paused);
    manager->ResumeTimeline("Arrive");
    // Two seconds remain from offset 4 to the end at 6, so three seconds run safely past it.
    t.StepSeconds(3);
    EXPECT_EQ(director->State(), DirectorState::Stopped);  // finished
    EXPECT_NEAR(body->GetTransform().Position().x, 6.0f, 1e-4f);
    manager->PlayTimeline("Arrive", 0);  // finished: still not again
    EXPECT_EQ(director->State(), DirectorState::Stopped);
    // The manager's IsPlaying tells whether the key has been started, not whether its director is
    // running: it stays true although the director has stopped. Code waiting for a timeline to end
    // can't use it for that.
    EXPECT_TRUE(manager->IsPlaying("Arrive"));
    manager->PlayTimeline("Missing", 0);
    manager->ResumeTimeline("Missing");
    EXPECT_FALSE(manager->IsPlaying("Missing"));
}

// Each call slides the leaves 1.5 m from where they are, not to a fixed open or closed position.
// The two sides move in opposite directions, `reverse` flips both, and closing is opening with the
// sign turned. Nothing remembers whether the doors are open.
TEST_F(StageServices, DoorSlidesAddUp) {
    game::Train* train = MakeTrain(nullptr);
    struct Case {
        const char* name;
        std::vector<std::pair<bool, bool>> calls;  // (open, reverse), each after the last has ended
        float right, left;                         // slide of each leaf from where it started
        bool sameFrame = false;
    };
    // Traced for the right leaf: open reversed is +1.5 and close reversed -1.5, together 0. Open
    // without reverse is -1.5, so the game's reversed open after it brings the leaf back to 0. Two
    // reversed opens give +3.0, also when both start in the same frame, since neither slide
    // replaces the other.
    const Case cases[] = {
        {"open reverse", {{true, true}}, 1.5f, -1.5f},
        {"open", {{true, false}}, -1.5f, 1.5f},
        {"open then close", {{true, true}, {false, true}}, 0.0f, 0.0f},
        {"marker open then game's open", {{true, false}, {true, true}}, 0.0f, 0.0f},
        {"two opens", {{true, true}, {true, true}}, 3.0f, -3.0f},
        {"two opens at once", {{true, true}, {true, true}}, 3.0f, -3.0f, true},
        {"open and close at once", {{true, true}, {false, true}}, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        // One train serves all cases, and the leaves stay where the last case left them. After the
        // first case the right leaf is at z -0.4 + 1.5 = 1.1, so each case measures from its own
        // start.
        const float right0 = DoorZ(train, true), left0 = DoorZ(train, false);
        for (auto [open, reverse] : c.calls) {
            if (open) train->OpenDoors(reverse);
            else train->CloseDoors(reverse);
            if (!c.sameFrame) t.StepSeconds(0.4f);
        }
        // For calls made in one frame this is the only wait; 0.4 seconds must be enough for a
        // slide to finish.
        t.StepSeconds(0.4f);
        EXPECT_NEAR(DoorZ(train, true) - right0, c.right, 1e-4f) << c.name;
        EXPECT_NEAR(DoorZ(train, false) - left0, c.left, 1e-4f) << c.name;
    }
}

// The straight line from (1, -6) to the ride point at (-2.5, 0) would stay about 3.2 m away from
// the midpoint at (1.2, 0). Coming within 0.3 m therefore proves that the walk bends through it.
TEST_F(StageServices, TheBoardingWalkPassesThroughTheRideMidpointThenStands) {
    auto* player = Spawn<game::PlayableCharacter>("Player", {1, 0, -6});
    game::Train* train = MakeTrain(player);
    game::StageManager* stage = Stage(player, {train});
    GameObject* midpoint = t.Create("RideMidpoint");
    midpoint->GetTransform().SetPosition({1.2f, 0, 0});
    stage->rideMidpoint = Handle<Transform>(&midpoint->GetTransform());
    t.Step();
    // The player is put into play first, so that boarding has to take over from a character
    // already under way.
    player->StartGame();
    t.Step();
    float nearest = 100.0f;
    stage->RideTrain();
    EXPECT_EQ(StateOf(player->Anim()), "Walk");
    // The distance is sampled in each of 66 frames, 2.2 seconds, because the pass through the
    // midpoint is brief. The extra 0.2 seconds afterwards let the walk end and the state settle.
    for (int i = 0; i < 66; ++i) {
        t.Step();
        nearest = std::min(nearest, glm::distance(player->GetTransform().Position(), midpoint->GetTransform().Position()));
    }
    t.StepSeconds(0.2f);
    EXPECT_LT(nearest, 0.3f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->rideTransform.Get()->Position()), 1e-3f);
    EXPECT_EQ(player->StateMachine()->CurrentState()->State(), EnumCharacterState::Idle);
    // The agent must stay off once the player is aboard, where the train and not the navigation
    // mesh decides the position.
    EXPECT_FALSE(player->Agent()->IsEnabled());
}

// The player starts at the same x as the ride point, so a straight walk keeps x at -2.5 throughout
// and any detour towards the platform shows in farthestX. No rideMidpoint is set on the stage.
TEST_F(StageServices, WithoutAMidpointTheWalkGoesStraightAndTheStepOffWalkEndsOnThePlatform) {
    auto* player = Spawn<game::PlayableCharacter>("Player", {-2.5f, 0, -6});
    game::Train* train = MakeTrain(player);
    game::StageManager* stage = Stage(player, {train});
    t.Step();
    player->Idle();
    stage->RideTrain();
    float farthestX = -100.0f;
    for (int i = 0; i < 70; ++i) {
        t.Step();
        farthestX = std::max(farthestX, player->GetTransform().Position().x);
    }
    EXPECT_LT(farthestX, -2.49f);  // from x -2.5 straight to the ride point at x -2.5
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->rideTransform.Get()->Position()), 1e-3f);
    stage->StepOffTrain();
    t.StepSeconds(1.1f);
    // The walk goes from x -2.5 to 0.1, whose middle is -1.2. After another 1.2 seconds, 2.3 in
    // all, the player must stand at the end.
    EXPECT_NEAR(player->GetTransform().Position().x, -1.2f, 0.2f);  // half way, eased
    t.StepSeconds(1.2f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->stepOffTransform.Get()->Position()), 1e-3f);
    EXPECT_EQ(player->StateMachine()->CurrentState()->State(), EnumCharacterState::Idle);
}

TEST_F(StageServices, MarkersReachTheTrainTheirTrackIsBoundTo) {
    auto* player = Spawn<game::PlayableCharacter>("Player", {3, 0, 0});
    game::Train* train = MakeTrain(player);
    GameObject* puff = t.Create("Puff", &train->GetTransform());
    puff->GetTransform().SetLocalPosition({1.6f, 0, 0});
    auto* particles = puff->AddComponent<ParticleSystem>();
    // Playing on awake is turned off, so that IsPlaying further down can only come from the
    // marker.
    particles->main.playOnAwake = false;
    train->stepOffEffectList = {Handle<ParticleSystem>(particles), {}};
    GameObject* body = t.Create("Body");
    // The checks fall just after each marker: at 0.6 s the player is hidden, at 1.4 s the door
    // slide begun at 1.0 has ended, at 1.6 s the puff is playing, and at 2.1 s the player is back.
    // All four markers are on the track bound to "Train", so they reach the train object and
    // through it its player.
    PlayableDirector* director = Director(Timeline(3, Json::array({{{"time", 0.5}, {"type", "PlayerShowMarker"}, {"show", false}},
                                                                    {{"time", 1.0}, {"type", "TrainDoorMarker"}, {"open", true}},
                                                                    {{"time", 1.5}, {"type", "TrainStepOffMarker"}},
                                                                    {{"time", 2.0}, {"type", "PlayerShowMarker"}, {"show", true}}})),
                                          body, &train->GetGameObject());
    const float right0 = DoorZ(train, true);
    director->Play();
    t.StepSeconds(0.6f);
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    // The show marker switches the alive flag together with the object, so a hidden player does
    // not count as being in play.
    EXPECT_FALSE(player->IsAlive());
    t.StepSeconds(0.8f);
    EXPECT_NEAR(DoorZ(train, true) - right0, -1.5f, 1e-4f);  // OpenDoors(false)
    t.StepSeconds(0.2f);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(puff->Parent(), nullptr);  // left behind in the world where it was
    // Detaching keeps the world position: the train at x -3 plus the local 1.6 gives -1.4. The
    // puff would otherwise be carried along by a departing train.
    EXPECT_NEAR(puff->GetTransform().Position().x, -1.4f, 1e-4f);
    t.StepSeconds(0.5f);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(player->IsAlive());
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "TrainStepOffMarker on 'Train'"));
}

TEST_F(StageServices, TrainOperationsReachEveryListedTrainAndSkipGoneOnes) {
    game::Train* first = MakeTrain(nullptr);
    game::Train* second = MakeTrain(nullptr);
    game::Train* gone = MakeTrain(nullptr);
    // The destroyed train sits between the two others, so a loop that stopped at an empty handle
    // would leave the second one closed.
    game::StageManager* stage = Stage(nullptr, {first, gone, second});
    t.world.Destroy(&gone->GetGameObject());
    t.Step();
    const float a = DoorZ(first, true), b = DoorZ(second, true);
    stage->OpenDoors(true);
    stage->RideTrain();  // no player: nothing
    stage->StepOffTrain();
    t.StepSeconds(0.4f);
    EXPECT_NEAR(DoorZ(first, true) - a, 1.5f, 1e-4f);
    EXPECT_NEAR(DoorZ(second, true) - b, 1.5f, 1e-4f);
    stage->trainList.clear();
    stage->CloseDoors(true);  // no trains: nothing
    t.StepSeconds(0.4f);
    // Still at the opened position: with the list cleared, CloseDoors reached neither train.
    EXPECT_NEAR(DoorZ(first, true) - a, 1.5f, 1e-4f);
}

TEST_F(StageServices, TheGoalStoresItsRunDistanceAndRaisesOnGoalForThePlayerOnly) {
    GameObject* goalObject = t.Create("Goal");
    goalObject->AddComponent<BoxCollider>()->isTrigger = true;
    // Differs from the 5 m of the built stages, so the value read back can only have come from
    // this goal.
    goalObject->AddComponent<game::Goal>()->winningRunDistance = 7.5f;
    GameObject* walker = Box("Walker", {0, 0, -5}, {0.5f, 1, 0.5f}, "Obstacle", true);
    GameObject* runner = Box("Runner", {2, 0, -5}, {0.5f, 1, 0.5f}, "Player", true);
    t.Step();
    walker->GetTransform().SetPosition({0, 0, 0});  // no rule hub yet: nothing happens
    runner->GetTransform().SetPosition({0, 0, 0});
    t.StepSeconds(0.1f);
    // The goal reacts to entering, so the runner has to leave before it can count again. Each move
    // is followed by 0.1 seconds for the physics to notice it.
    runner->GetTransform().SetPosition({2, 0, -5});
    t.StepSeconds(0.1f);
    // The rule hub is created only now, after an entry without one. The next entry shows that the
    // distance is stored even while OnGoal is empty; calling an empty std::function would throw.
    auto* rules = t.Create("Rules")->AddComponent<game::GameRuleManager>();
    runner->GetTransform().SetPosition({0, 0, 0});  // the hub without OnGoal: only the distance
    t.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(rules->WinningRunDistance(), 7.5f);
    int goals = 0;
    rules->OnGoal = [&] { ++goals; };
    walker->GetTransform().SetPosition({2, 0, -5});
    walker->GetTransform().SetPosition({0, 0, 0.1f});
    t.StepSeconds(0.1f);
    EXPECT_EQ(goals, 0);  // another tag
    runner->GetTransform().SetPosition({2, 0, -5});
    t.StepSeconds(0.1f);
    runner->GetTransform().SetPosition({0, 0, 0});
    t.StepSeconds(0.1f);
    // One entry gives one call, although the runner stays inside the trigger for several frames.
    EXPECT_EQ(goals, 1);
    runner->GetTransform().SetPosition({2, 0, -5});  // every entry raises it again
    t.StepSeconds(0.1f);
    runner->GetTransform().SetPosition({0, 0, 0});
    t.StepSeconds(0.1f);
    EXPECT_EQ(goals, 2);
}

TEST_F(StageServices, TheLastActiveItemCompletesOnceAndInactiveOnesDoNotCount) {
    GameObject* items = t.Create("Items");
    // The parent is off while the coins are built and the last one is switched off, so the manager
    // wakes with everything in place and counts three of the four.
    items->SetActive(false);
    std::vector<game::Item*> coins;
    for (int i = 0; i < 4; ++i) {
        GameObject* coin = t.Create("Coin", &items->GetTransform());
        coin->AddComponent<SphereCollider>()->isTrigger = true;
        coins.push_back(coin->AddComponent<game::Item>());
    }
    coins[3]->GetGameObject().SetActive(false);
    auto* manager = items->AddComponent<game::ItemCompleteManager>();
    items->SetActive(true);
    EXPECT_EQ(manager->ClearNum(), 3);
    int completed = 0;
    manager->OnComplete = [&] { ++completed; };
    // The fourth coin is switched on after the count was taken. Its pick must leave the total
    // alone, or the stage would complete with a counted coin still lying there.
    coins[3]->GetGameObject().SetActive(true);
    coins[3]->Get();  // not counted
    coins[0]->Get();
    coins[1]->Get();
    EXPECT_EQ(completed, 0);
    coins[2]->Get();
    // A second pick of the same coin is ignored: otherwise CurrentNum would be 4 and OnComplete
    // would be raised twice.
    coins[2]->Get();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager->CurrentNum(), 3);
}

// GetItem is called on the manager directly, without the per-coin guard of Item::Get, so picks can
// exceed the number of items. OnComplete is raised on each pick whose running count is at or above
// the clear count. With 2 items and 4 picks, the second, third and fourth raise it; with no items,
// the first one already does.
TEST_F(StageServices, EveryCountedPickFromTheClearCountOnCompletes) {
    // (active items below the manager, picks counted, completions raised)
    const struct { int items, picks, completions; } cases[] = {{0, 1, 1}, {2, 1, 0}, {2, 2, 1}, {2, 4, 3}};
    for (const auto& c : cases) {
        GameObject* items = t.Create("Items");
        for (int i = 0; i < c.items; ++i) t.Create("Coin", &items->GetTransform())->AddComponent<game::Item>();
        // The object is active here, so the manager counts as soon as it is added and the coins
        // have to exist before that.
        auto* manager = items->AddComponent<game::ItemCompleteManager>();
        ASSERT_EQ(manager->ClearNum(), c.items);
        int completed = 0;
        manager->OnComplete = [&] { ++completed; };
        for (int pick = 0; pick < c.picks; ++pick) manager->GetItem();
        EXPECT_EQ(completed, c.completions) << c.items << " items, " << c.picks << " picks";
        t.world.Destroy(items);
        t.Step();
    }
}

namespace {

// A step-off stage in miniature: the player hidden in a train by its "Start" timeline, the
// opening on the stage's managers, and a step-off point facing east.
class StepOffOpening : public StageServices {
protected:
    // The managers object stays off until the rule hub, the timeline list and the step-off point
    // are set, so its components wake together with complete data. The stage registry goes on its
    // own active object before that, or is left out altogether to test the opening without one.
    void Build(bool withStage) {
        player = Spawn<game::PlayableCharacter>("Player", {-2.5f, 0, 0}, 90.0f);
        // Matches the built step-off stages, where the agent is off while the player waits in the
        // train.
        player->Agent()->SetEnabled(false);
        train = MakeTrain(player);
        GameObject* body = t.Create("Body", &train->GetTransform());
        GameObject* managers = t.Create("StageManagers");
        managers->SetActive(false);
        if (withStage) stage = Stage(player, {train});
        rules = managers->AddComponent<game::GameRuleManager>();
        // The opening pauses this timeline before 2 seconds, so the second marker can fire only
        // once the timeline has been resumed.
        director = Director(Timeline(6, Json::array({{{"time", 0}, {"type", "PlayerShowMarker"}, {"show", false}},
                                                     {{"time", 2}, {"type", "PlayerShowMarker"}, {"show", true}}})),
                            body, &train->GetGameObject());
        auto* timelines = managers->AddComponent<game::TimelineManager>();
        timelines->timelineList = {Set("Start", director)};
        GameObject* point = t.Create("StepOffPoint");
        // A yaw of 90 degrees points forward along +x, the direction in which the released player
        // must set off.
        point->GetTransform().SetEulerAngles({0, 90, 0});
        managers->AddComponent<game::StepOffTrainStage>()->stepOffPoint = Handle<Transform>(&point->GetTransform());
        managers->SetActive(true);
    }
    // Runs frames until the player has been handed the play (its agent on and moving) or the
    // hand-over raised OnStepOff; the seconds taken.
    float StepUntilHandedOver(const bool& raised) {
        // Gives up after 300 frames, ten seconds at 30 frames a second. The -1 returned then is
        // far from 4.5, so the timing check fails and the test does not hang.
        for (int frame = 1; frame <= 300; ++frame) {
            t.Step();
            // Either sign ends the wait: with OnStepOff set the callback raises the flag and the
            // agent stays off, without it the agent is switched on.
            if (raised || player->Agent()->IsEnabled()) return static_cast<float>(frame) / 30.0f;
        }
        return -1.0f;
    }

    game::PlayableCharacter* player = nullptr;
    game::Train* train = nullptr;
    game::StageManager* stage = nullptr;
    game::GameRuleManager* rules = nullptr;
    PlayableDirector* director = nullptr;
};

}  // namespace

// Frames are counted from the start: 1 + 48 = 49 (1.63 s) finds the timeline paused, 58 (1.93 s)
// the doors open and 64 (2.13 s) the player visible. The hand-over at 4.5 s is frame 135, so 71
// frames are left for StepUntilHandedOver, whose result is added to the 64 already run.
TEST_F(StepOffOpening, HandsOverThroughOnStepOffFourAndAHalfSecondsAfterTheStart) {
    Build(true);
    bool raised = false;
    rules->OnStepOff = [&] { raised = true; };
    const float right0 = DoorZ(train, true);
    t.Step();  // the opening starts with the scene's first frame
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());  // hidden in the train
    t.Step(48);  // 1.6 s
    EXPECT_EQ(director->State(), DirectorState::Paused);
    t.Step(9);
    EXPECT_NEAR(DoorZ(train, true) - right0, 1.5f, 1e-3f);  // opened the game's way
    t.Step(6);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());  // shown by the opening, not the timeline
    const float handedOver = 64.0f / 30.0f + StepUntilHandedOver(raised);
    EXPECT_TRUE(raised);
    EXPECT_NEAR(handedOver, 4.5f, 0.05f);
    EXPECT_FALSE(player->Agent()->IsEnabled());  // the play loop starts it, not the opening
    // The opening has closed the doors by now: +1.5 and -1.5 bring the leaf back to where it
    // began.
    EXPECT_NEAR(DoorZ(train, true) - right0, 0.0f, 1e-3f);
    EXPECT_LT(glm::distance(player->GetTransform().Position(), train->stepOffTransform.Get()->Position()), 1e-3f);
    EXPECT_NEAR(player->GetMoveDir().x, 1.0f, 1e-4f);  // the step-off point's forward
    EXPECT_EQ(director->State(), DirectorState::Playing);
    // The timeline was paused somewhat before 2 seconds and is running again, so 0.6 seconds carry
    // it past its show marker.
    t.StepSeconds(0.6f);
    EXPECT_TRUE(player->IsAlive());  // the timeline's show marker after the pause
}

TEST_F(StepOffOpening, WithoutOnStepOffThePlayerIsReleasedDirectly) {
    Build(true);
    bool raised = false;
    t.Step();
    // `raised` stays false as no callback is set, so the wait ends when the player's agent comes
    // on. The 1/30 is the single frame stepped before it.
    const float handedOver = 1.0f / 30.0f + StepUntilHandedOver(raised);
    EXPECT_NEAR(handedOver, 4.5f, 0.05f);
    EXPECT_EQ(player->StateMachine()->CurrentState()->State(), EnumCharacterState::Move);
    const float x = player->GetTransform().Position().x;
    t.StepSeconds(1.0f);
    EXPECT_GT(player->GetTransform().Position().x, x + 1.0f);  // off east, without the intro
}

// The opening can't run without the stage registry. It must not leave the player waiting in the
// train, so the hand-over comes within the first frame, with the error in the log.
TEST_F(StepOffOpening, WithoutAStageManagerTheErrorIsLoggedAndThePlayStartsAtOnce) {
    Build(false);
    bool raised = false;
    rules->OnStepOff = [&] { raised = true; };
    t.Step();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "no StageManager"));
    EXPECT_EQ(director->State(), DirectorState::Stopped);  // no opening, no "Start"
}
