// The three kinds of bystander from their prefabs: their routes, their falls, and the wander
// loop's timing, retries and manners during a fall.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "game/characters/DemoNPC.h"
#include "game/characters/LoopNPC.h"
#include "game/characters/WanderNPC.h"
#include "game/stage/NPCLoopPointList.h"
#include "tests/game/characters/CharacterFixture.h"

using namespace engine;

namespace {

// Adds to the character stage what the route tests need: points to walk to, and a record of the
// destinations an agent is given.
class Bystanders : public test::CharacterStage {
protected:
    GameObject* Point(glm::vec3 at) {
        GameObject* p = t.Create("Point");
        p->GetTransform().SetPosition(at);
        return p;
    }
    // The destinations an agent is given over the frames, in order, each once per leg.
    std::vector<glm::vec3> Legs(const game::NavCharacter* who, int legs, float maxSeconds) {
        std::vector<glm::vec3> seen;
        // A place no test uses, so that the first destination seen always counts as new.
        glm::vec3 last(1e9f);
        // Time is counted at 30 frames a second, so 30 seconds allow 900 frames. The list can come
        // back shorter than asked when time runs out, so callers check its size.
        for (int frame = 0; frame < maxSeconds * 30 && static_cast<int>(seen.size()) < legs; ++frame) {
            t.Step();
            const glm::vec3 d = who->Agent()->Destination();
            // Only a change is recorded: a destination that stays the same over many frames counts
            // once, and so does one set again to the same place.
            if (d != last) seen.push_back(last = d);
        }
        return seen;
    }
};

void ExpectPoints(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
    // A fatal check here leaves only this helper, not the test that called it; it keeps the loop
    // below from indexing past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_LT(glm::distance(actual[i], expected[i]), 1e-4f) << "leg " << i;
}

}  // namespace

TEST_F(Bystanders, AWalkerGoesRoundItsPointsStartingWithTheSecond) {
    auto* walker = Spawn<game::DemoNPC>("DemoNPC", {-3, 0, -5});
    const glm::vec3 a(-3, 0, -5), b(3, 0, -5), c(3, 0, 1);
    // The walker already stands on a, the first point, so its first leg leads to b.
    for (glm::vec3 p : {a, b, c}) walker->pathList.emplace_back(Point(p));
    ExpectPoints(Legs(walker, 4, 30.0f), {b, c, a, b});
    EXPECT_EQ(StateOf(walker->Anim()), "Walk");
    // Its model turns to face the way it walks (from a towards b: +x).
    t.StepSeconds(1.0f);
    // The fourth leg recorded above is a to b again, so the walker is heading along +x here. A
    // value over 0.9 means within about 26 degrees of that.
    EXPECT_GT(walker->BaseModel()->Forward().x, 0.9f);
}

TEST_F(Bystanders, ARunnerTakesTheStageLoopFromThePointAfterTheNearest) {
    auto* loop = t.Create("Loop")->AddComponent<game::NPCLoopPointList>();
    std::vector<glm::vec3> points;
    // Six points on a circle of radius 3, 60 degrees apart: point 0 is (0, 0, 3) and point 3 is
    // (0, 0, -3).
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * static_cast<float>(i));
        points.push_back({3.0f * std::sin(a), 0, 3.0f * std::cos(a)});
        loop->loopPathList.emplace_back(&Point(points.back())->GetTransform());
    }
    auto prefab = Resources::LoadPrefab("Prefabs/Characters/LoopNPC");
    ASSERT_NE(prefab, nullptr);
    GameObject* object = t.world.Instantiate(*prefab);
    // Standing 0.3 beside point 3 makes that the nearest one, so the run begins towards point 4
    // and wraps from 5 to 0.
    object->GetTransform().SetPosition(points[3] + glm::vec3(0.3f, 0, 0));
    auto* runner = object->GetComponent<game::LoopNPC>();
    runner->loopPathList = Handle<game::NPCLoopPointList>(loop);
    runner->Init();  // the loop is known now: the nearest point is taken again
    EXPECT_EQ(runner->CurrentIndex(), 3);
    ExpectPoints(Legs(runner, 4, 30.0f), {points[4], points[5], points[0], points[1]});
    EXPECT_EQ(StateOf(runner->Anim()), "Run");
}

TEST_F(Bystanders, ARandomRunnerScattersItsTargetsAndKeepsOneSpeed) {
    // A fixed seed makes the scatter and the speed the same on every run.
    Random::InitState(3);
    auto* runner = Spawn<game::LoopNPC>("LoopNPC", {0, 0, 0});
    const std::vector<glm::vec3> points{{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    for (glm::vec3 p : points) runner->pathList.emplace_back(Point(p));
    runner->isRandom = true;
    // Called again because the points and the random flag were set after the spawn.
    runner->Init();
    const float speed = runner->Agent()->speed;
    EXPECT_GE(speed, 1.0f);
    EXPECT_LE(speed, 3.0f);
    const std::vector<glm::vec3> legs = Legs(runner, 5, 40.0f);
    ASSERT_EQ(legs.size(), 5u);
    for (size_t i = 0; i < legs.size(); ++i) {
        // Targets start with the second point and wrap: leg 0 belongs to point 1, leg 3 to point 0
        // and leg 4 to point 1 again.
        const glm::vec3 point = points[(i + 1) % points.size()];
        EXPECT_LE(std::abs(legs[i].x - point.x), 0.5f);
        EXPECT_LE(std::abs(legs[i].z - point.z), 0.5f);
        EXPECT_EQ(legs[i].y, point.y);
    }
    // The speed is drawn once, not again for each leg.
    EXPECT_EQ(runner->Agent()->speed, speed);
}

TEST_F(Bystanders, WithoutPointsThereIsNoWalk) {
    auto* walker = Spawn<game::DemoNPC>("DemoNPC", {0, 0, 0});
    auto* runner = Spawn<game::LoopNPC>("LoopNPC", {2, 0, 0});
    // The two have no route in different ways: the walker's own list is empty, while the runner
    // has a loop that holds no points.
    auto* emptyLoop = t.Create("Loop")->AddComponent<game::NPCLoopPointList>();
    runner->loopPathList = Handle<game::NPCLoopPointList>(emptyLoop);
    t.StepSeconds(1.0f);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "DemoNPC 'DemoNPC(Clone)' has no points"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "LoopNPC 'LoopNPC(Clone)' has no points"));
    EXPECT_FALSE(walker->Agent()->HasPath());
    EXPECT_FALSE(runner->Agent()->HasPath());
    EXPECT_EQ(StateOf(walker->Anim()), "Idle");
}

TEST_F(Bystanders, AHitBystanderBacksAwayAgainstItsWayOrFromTheObstacle) {
    struct Case {
        glm::vec3 dir;
        glm::vec3 expected;
    };
    // With no direction of its own, the walker is pushed from the obstacle at +x to -x. Walking
    // along +z it goes back to -z, and the obstacle's place does not matter.
    for (Case c : {Case{{0, 0, 0}, {-1, 0, 0}}, Case{{0, 0, 1}, {0, 0, -1}}}) {
        auto* walker = Spawn<game::DemoNPC>("DemoNPC", {0, 0, 0});
        walker->param.dir = c.dir;
        t.Step();
        walker->PlayShirimochi({1, 0, 0});
        // By now the step back of one unit is complete but the fall is not, so the agent is still
        // off.
        t.StepSeconds(0.55f);
        const glm::vec3 at = walker->GetTransform().Position();
        EXPECT_LT(glm::distance(glm::vec3(at.x, 0, at.z), c.expected), 0.02f);
        EXPECT_FALSE(walker->Agent()->IsEnabled());
        t.StepSeconds(2.0f);
        EXPECT_TRUE(walker->Agent()->IsEnabled());
        EXPECT_FLOAT_EQ(walker->param.speed, 0.5f);
        // Removed, with a step to carry it out, so that the next case has the stage to itself.
        t.world.Destroy(&walker->GetGameObject());
        t.Step();
    }
}

TEST_F(Bystanders, HitAgainDuringItsStartTheFallStartsOver) {
    auto* walker = Spawn<game::DemoNPC>("DemoNPC", {0, 0, 0});
    t.Step();
    walker->PlayShirimochi({1, 0, 0});
    // Five frames, a sixth of a second, leave the fall still in its start clip.
    t.Step(5);
    const AnimationNode first = walker->Anim()->CurrentPlayable();
    walker->PlayShirimochi({1, 0, 0});
    EXPECT_EQ(StateOf(walker->Anim()), "ShirimochiStart");
    EXPECT_FALSE(walker->Anim()->CurrentPlayable() == first);  // a new clip node from the start
    t.StepSeconds(3.0f);
    EXPECT_FALSE(walker->IsFalling());
}

// Where the kinds' falls differ: a walker and a runner raise no damage, leave their turning flag
// alone and start their fall over when hit again during its start; a wanderer falls as every
// character does, its clip running on under the second hit.
TEST_F(Bystanders, WalkersAndRunnersFallTheBystandersWayAndAWandererAsEveryCharacterDoes) {
    struct Case {
        const char* kind;
        bool damage;            // OnDamage is raised, once, when it is set
        bool turningWhileDown;  // IsActivateTurn during the fall
        bool startsOver;        // a second hit during "ShirimochiStart" plays it from the beginning
    };
    for (Case c : {Case{"DemoNPC", false, true, true}, Case{"LoopNPC", false, true, true}, Case{"WanderNPC", true, false, false}}) {
        // Spawned through the common base type, so one body serves all three kinds.
        auto* bystander = Spawn<game::NavCharacter>(c.kind, {0, 0, 0});
        ASSERT_NE(bystander, nullptr) << c.kind;
        if (auto* wanderer = dynamic_cast<game::WanderNPC*>(bystander)) wanderer->radius = 0.0f;  // stays put
        int damage = 0;
        // The callback refers to this pass's own counter, which is why the character is destroyed
        // before the pass ends.
        bystander->OnDamage = [&] { ++damage; };
        t.Step();
        bystander->PlayShirimochi({1, 0, 0});
        t.Step(5);
        EXPECT_EQ(bystander->IsActivateTurn(), c.turningWhileDown) << c.kind;
        const AnimationNode first = bystander->Anim()->CurrentPlayable();
        bystander->PlayShirimochi({1, 0, 0});
        EXPECT_EQ(StateOf(bystander->Anim()), "ShirimochiStart") << c.kind;
        // The same clip node after the second hit means that the clip ran on; a different one
        // means that it was started over.
        EXPECT_EQ(!(bystander->Anim()->CurrentPlayable() == first), c.startsOver) << c.kind;
        t.StepSeconds(3.0f);
        // Two hits in one fall raise damage once at most, even for the wanderer.
        EXPECT_EQ(damage, c.damage ? 1 : 0) << c.kind;
        EXPECT_FALSE(bystander->IsFalling()) << c.kind;
        EXPECT_TRUE(bystander->IsActivateTurn()) << c.kind;
        EXPECT_TRUE(bystander->Agent()->IsEnabled()) << c.kind;
        t.world.Destroy(&bystander->GetGameObject());
        t.Step();
    }
}

TEST_F(Bystanders, AWandererRestsAfterItsBreakTimeOfRealTime) {
    auto* wanderer = Spawn<game::WanderNPC>("WanderNPC", {0, 0, 0});
    wanderer->radius = 4.0f;
    wanderer->breakInterval = 1.0f;
    // At this speed it covers about 0.06 units in the 1.1 seconds below, so only the break time
    // can end the leg.
    wanderer->Agent()->speed = 0.05f;  // too slow to arrive within its break
    t.Step(2);
    EXPECT_EQ(StateOf(wanderer->Anim()), "Walk");
    EXPECT_LT(glm::distance(wanderer->Agent()->Destination(), wanderer->Center()), 4.0f + 1.0f);
    // With game time stopped only real time passes: the leg still ends, the rest does not.
    Time::SetTimeScale(0.0f);
    t.StepSeconds(1.1f);
    EXPECT_EQ(StateOf(wanderer->Anim()), "Idle");
    // Longer than the longest rest of 2 seconds, so a rest counted in real time would be over and
    // the wanderer walking.
    t.StepSeconds(3.0f);
    EXPECT_EQ(StateOf(wanderer->Anim()), "Idle");
    // The time scale is global: the rest needs it to run out, and later tests need it back at 1.
    Time::SetTimeScale(1.0f);
    bool walksAgain = false;
    // 63 frames are 2.1 seconds, just over the longest rest.
    for (int frame = 0; frame < 63 && !walksAgain; ++frame) {  // the rest lasts 2 s at most
        t.Step();
        walksAgain = StateOf(wanderer->Anim()) == "Walk";
    }
    EXPECT_TRUE(walksAgain);
}

TEST_F(Bystanders, AWandererFarFromAnyMeshKeepsTryingAFrameAtATime) {
    auto* wanderer = Spawn<game::WanderNPC>("WanderNPC", {0, 0, 0});
    wanderer->GetTransform().SetPosition({100, 0, 100});
    // Called by hand after the move, since the centre taken at the spawn was the origin, where
    // there is a mesh.
    wanderer->Awake();  // its centre is where it stands now
    t.StepSeconds(1.0f);
    EXPECT_FALSE(wanderer->Agent()->HasPath());
    EXPECT_EQ(StateOf(wanderer->Anim()), "Idle");
}

TEST_F(Bystanders, AWandererLetsItsFallFinishBeforeWanderingOn) {
    auto* wanderer = Spawn<game::WanderNPC>("WanderNPC", {0, 0, 0});
    wanderer->radius = 4.0f;
    // So short that it runs out several times during the fall, giving the wander loop every chance
    // to cut in.
    wanderer->breakInterval = 0.2f;
    t.Step(3);
    wanderer->PlayShirimochi({1, 0, 0});
    std::vector<std::string> states;
    // 75 frames, or 2.5 seconds. Repeated states are folded into one, so a "Walk" slipping in
    // between the fall's clips would show up in the list.
    for (int i = 0; i < 75; ++i) {
        t.Step();
        const std::string s = StateOf(wanderer->Anim());
        if (states.empty() || states.back() != s) states.push_back(s);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"ShirimochiStart", "ShirimochiLoop", "ShirimochiEnd", "Idle"}));
    EXPECT_TRUE(wanderer->Agent()->IsEnabled());
    EXPECT_FLOAT_EQ(wanderer->param.speed, 0.5f);
}

TEST_F(Bystanders, TheFootDustRunsWithTheRunnerAndStopsInAFall) {
    auto* runner = Spawn<game::LoopNPC>("LoopNPC", {0, 0, -8});
    for (glm::vec3 p : {glm::vec3(0, 0, -8), glm::vec3(0, 0, 8)}) runner->pathList.emplace_back(Point(p));
    t.StepSeconds(2.0f);
    ParticleSystem* dust = runner->effSmoke->effect.Get();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->IsEmitting());
    // The obstacle is one unit ahead on the runner's way, and a single step must be enough to stop
    // the dust.
    runner->PlayShirimochi(runner->GetTransform().Position() + glm::vec3(0, 0, 1));
    t.Step();
    EXPECT_FALSE(dust->IsEmitting());
}

TEST_F(Bystanders, AWalkerWithOnePointWalksThereAndStaysWalking) {
    auto* walker = Spawn<game::DemoNPC>("DemoNPC", {-3, 0, -5});
    const glm::vec3 only(3, 0, -5);
    walker->pathList.emplace_back(Point(only));
    t.StepSeconds(8.0f);
    const glm::vec3 at = walker->GetTransform().Position();
    // Height is left out of the comparison, as only the place on the floor matters.
    EXPECT_LT(glm::distance(glm::vec3(at.x, 0, at.z), only), 0.2f);
    // Arriving at its only point does not turn the walker to "Idle", unlike having no points at
    // all.
    EXPECT_EQ(StateOf(walker->Anim()), "Walk");
}
