// The effect pool: creating by name, playing once and being freed by the per-frame pass,
// reuse, leading-name matching, release, unload, missing and broken assets, effects placed
// in the scene, renderer switching, following, and the foot dust's speed rule.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/presentation/effects/EffectFootSmoke.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/presentation/effects/EffectParticle.h"

using namespace engine;
using engine::testing::TestWorld;
using game::Effect;
using game::EffectManager;
using game::EffectParticle;

namespace {

// A manager with its cache root; "Placed" is an effect put under the root in the scene.
constexpr const char* RIG = R"({"name": "Effects", "components": [{"type": "EffectManager", "cacheRoot": 2}],
    "children": [{"name": "Cache", "id": 2, "children": [
        {"name": "Placed", "components": [{"type": "EffectParticle", "particles": [4]}],
         "children": [{"name": "Glow", "components": [{"type": "ParticleSystem", "id": 4,
            "main": {"duration": 0.1, "startLifetime": 0.2}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}]}]}]}]})";

// Every test starts with one slot already in the pool, the one for the placed effect. Slot counts
// in the tests include it.
class EffectPool : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        // The asset root is static and so outlives the fixture. It is pointed at the test assets
        // before anything is created, and TearDown puts it back for other tests in the same
        // process.
        Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
        LoadContext context;
        context.file = "rig";
        rig = SceneBuilder::BuildTree(Json::parse(RIG), t.scene, nullptr, context);
        ASSERT_TRUE(context.errors.empty()) << context.errors.front();
        manager = EffectManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }

    // Passes on null when the asset can't be created, so callers that expect a failure can use it
    // too.
    Effect* CreateAndPlay(const std::string& name) {
        Effect* effect = manager->Create(name);
        if (effect) effect->Play(glm::vec3(1, 2, 3));
        return effect;
    }
    // Asks the cache about the slot, which can still be taken after the effect has ended.
    bool InUse(const Effect* effect) const { return manager->Cache()->IsInUse(effect); }
    // Looked up through the rig and not the manager, so it still works after the manager has been
    // destroyed.
    Transform* CacheRoot() const { return rig->GetTransform().Find("Cache"); }

    TestWorld t;
    GameObject* rig = nullptr;
    EffectManager* manager = nullptr;
};

}  // namespace

TEST_F(EffectPool, ACreatedEffectPlaysOnceUnderTheCacheRootAndIsFreedByTheNextPassAfterItEnds) {
    Effect* effect = CreateAndPlay("Spark");
    ASSERT_NE(effect, nullptr);
    GameObject& object = effect->GetGameObject();
    EXPECT_EQ(object.name, "Spark");
    EXPECT_EQ(object.GetTransform().Parent(), CacheRoot());
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1, 2, 3));
    // Needs the effect to be an EffectParticle with at least one system, as the Spark asset is.
    auto* system = static_cast<EffectParticle*>(effect)->particles[0].Get();
    EXPECT_FALSE(system->main.loop);  // the asset loops; the effect plays once
    t.Step();
    EXPECT_EQ(system->ParticleCount(), 3u);
    EXPECT_TRUE(InUse(effect));
    t.StepSeconds(0.3f);  // the cycle (0.1 s) and the particles (0.2 s) are over
    EXPECT_TRUE(effect->IsEnd());
    // Ending and being freed are separate: the pass that runs in a frame frees what it finds
    // ended, so one more frame makes sure of it.
    t.Step();
    EXPECT_FALSE(InUse(effect));
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(EffectPool, AFreedEffectIsHandedOutAgainInsteadOfANewCopy) {
    Effect* first = CreateAndPlay("Spark");
    // Half a second covers the 0.3 s that a Spark lasts and the pass that frees it.
    t.StepSeconds(0.5f);
    ASSERT_FALSE(InUse(first));
    // Both counts are taken before the second request. If either grew, the pool would have made a
    // copy.
    const size_t slots = manager->Cache()->SlotCount();
    const size_t components = t.world.ComponentCount();
    Effect* again = CreateAndPlay("Spark");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->Cache()->SlotCount(), slots);
    EXPECT_EQ(t.world.ComponentCount(), components);
    t.Step();
    // The reused effect bursts three particles again, so its earlier run left nothing behind that
    // blocks a new one.
    EXPECT_EQ(static_cast<EffectParticle*>(again)->particles[0]->ParticleCount(), 3u);
}

TEST_F(EffectPool, AFreeEffectServesRequestsThatBeginWithItsNameAndTheOldestSlotFirst) {
    Effect* spark = CreateAndPlay("Spark");
    // Spark is still playing at this point, so the request can't be served by it and gets a copy
    // of its own.
    Effect* sparkBig = CreateAndPlay("SparkBig");
    // The slots now hold, in order, the placed effect, Spark, SparkBig and the second Spark.
    Effect* secondSpark = CreateAndPlay("Spark");
    ASSERT_NE(secondSpark, spark);
    t.StepSeconds(0.5f);
    // "Spark" begins "SparkBig": the oldest free "Spark" serves it.
    EXPECT_EQ(manager->Create("SparkBig"), spark);
    // A stored "SparkBig" never serves the shorter "Spark"; the other free "Spark" does.
    EXPECT_EQ(manager->Create("Spark"), secondSpark);
    // Both Sparks have been handed out and only SparkBig is free. Its name is longer than the
    // request, so a new copy is made.
    Effect* fresh = manager->Create("Spark");
    EXPECT_NE(fresh, sparkBig);
    EXPECT_EQ(fresh->GetGameObject().name, "Spark");
}

TEST_F(EffectPool, EffectsNotPlayedStoppedPausedOrEmptyAreFreedAtTheNextPass) {
    struct Case {
        const char* name;
        const char* asset;
        // Null means that Play isn't called at all.
        void (*afterPlay)(Effect&);
    };
    const Case cases[] = {
        {"created, never played", "Spark", nullptr},
        {"stopped", "Spark", [](Effect& e) { e.Stop(); }},
        {"paused", "Spark", [](Effect& e) { e.Pause(); }},
        {"no particle systems", "Hollow", [](Effect&) {}},
    };
    // The cases share one world. A Spark freed by one case is free for the next, so the state left
    // by Stop or Pause must not matter when it is handed out again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect* effect = manager->Create(c.asset);
        ASSERT_NE(effect, nullptr);
        if (c.afterPlay) {
            effect->Play(glm::vec3(0));
            c.afterPlay(*effect);
        }
        // None of these effects is running any more, yet the slot is held until the pass has
        // looked at it.
        EXPECT_TRUE(InUse(effect));
        t.Step();
        EXPECT_FALSE(InUse(effect));
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    }
}

TEST_F(EffectPool, ReleaseStopsAndReparentsButTheSlotStaysInUseUntilThePass) {
    Effect* effect = CreateAndPlay("Spark");
    // Gives Release a parent to undo; otherwise the check for the cache root would pass without
    // it.
    effect->GetTransform().SetParent(&rig->GetTransform());  // a caller moved it elsewhere
    manager->Release(effect);
    EXPECT_EQ(effect->GetTransform().Parent(), CacheRoot());
    EXPECT_TRUE(effect->IsEnd());
    EXPECT_TRUE(InUse(effect));
    // The released effect is stopped, but its slot is not free yet, so it can't be handed out
    // twice within a frame.
    Effect* other = CreateAndPlay("Spark");  // before the pass: another copy
    EXPECT_NE(other, effect);
    t.Step();
    EXPECT_FALSE(InUse(effect));
    // The pass frees by state, not wholesale: the copy still playing keeps its slot.
    EXPECT_TRUE(InUse(other));
    manager->Release(nullptr);  // nothing happens
}

// A missing asset is looked for, and warned about, at every request; one without an Effect is
// reported once.
TEST_F(EffectPool, AMissingAssetWarnsAtEveryRequestAndOneWithoutAnEffectIsReportedOnce) {
    // Three rounds tell the two behaviours apart: three warnings for the missing asset, but one
    // error for the asset without an Effect.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(manager->Create("Nothing"), nullptr);
        EXPECT_EQ(manager->Create("Plain"), nullptr);
    }
    int missing = 0;
    int broken = 0;
    for (const LogEntry& e : t.log.Entries()) {
        // Each comparison yields 0 or 1, so the sums count the matching entries.
        missing += e.level == LogLevel::Warning && e.message == "Prefab not found : Effects/Nothing";
        // Looks only for the asset's path, so the wording of the error may change freely.
        broken += e.level == LogLevel::Error && e.message.find("Effects/Plain") != std::string::npos;
    }
    EXPECT_EQ(missing, 3);
    EXPECT_EQ(broken, 1);
    t.Step();
    EXPECT_EQ(t.world.Find("Effects/Plain"), nullptr);  // the copy without an Effect is gone
    EXPECT_EQ(manager->Cache()->SlotCount(), 1u);       // only the placed effect
}

TEST_F(EffectPool, AnEffectPlacedUnderTheCacheRootIsFreedByTheFirstPassThenServesItsName) {
    GameObject& placed = CacheRoot()->Find("Placed")->GetGameObject();
    Effect* effect = placed.GetComponent<Effect>();
    // The manager never created this one. It is taken over from the scene with its slot marked as
    // in use, and the first pass frees it.
    EXPECT_TRUE(InUse(effect));
    t.Step();
    EXPECT_FALSE(InUse(effect));
    EXPECT_EQ(manager->Create("Placed"), effect);
}

TEST_F(EffectPool, UnloadAndDestroyedEffectsLeaveThePoolAndTheirSlotsAreRefilled) {
    Effect* a = CreateAndPlay("Spark");
    Effect* b = CreateAndPlay("Spark");
    // Three slots: the placed effect, a and b.
    const size_t slots = manager->Cache()->SlotCount();
    manager->Unload(a);
    // Unload takes the slot away together with the effect, from three to two.
    EXPECT_EQ(manager->Cache()->SlotCount(), slots - 1);
    EXPECT_TRUE(a->IsDestroyed());
    // Destroyed behind the pool's back, so unlike with Unload the slot remains but is empty.
    t.world.Destroy(&b->GetGameObject());  // someone else destroys a pooled effect
    t.Step();
    EXPECT_EQ(manager->Cache()->SlotCount(), slots - 1);  // its slot stays and serves nothing
    // Goes into the empty slot left by b, which keeps the count at two instead of growing back to
    // three.
    Effect* c = CreateAndPlay("Spark");
    EXPECT_EQ(manager->Cache()->SlotCount(), slots - 1);  // the new copy filled that slot
    EXPECT_TRUE(InUse(c));
    GameObject* stray = t.Create("Stray");
    auto* loose = stray->AddComponent<EffectParticle>();
    manager->Unload(loose);  // held by no slot: still destroyed
    EXPECT_TRUE(stray->IsDestroyed());
}

TEST_F(EffectPool, DestroyingTheManagerDestroysEveryPooledEffect) {
    // A handle turns null when its effect is destroyed, where a plain pointer would dangle and
    // couldn't be checked.
    Handle<Effect> kept(CreateAndPlay("Spark"));
    t.world.Destroy(manager);  // the component alone: the cache root stays
    t.Step();
    EXPECT_TRUE(kept.IsNull());
    // Zero children means that the effect placed in the scene was destroyed as well, not just the
    // Spark created here.
    EXPECT_EQ(CacheRoot()->ChildCount(), 0);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

TEST_F(EffectPool, EnableRendererRestoresExactlyTheSystemsDrawnAtTheFirstCall) {
    GameObject* object = t.Create("Pair");
    auto* effect = object->AddComponent<EffectParticle>();
    auto* shown = t.Create("Shown", &object->GetTransform())->AddComponent<ParticleSystem>();
    auto* hidden = t.Create("Hidden", &object->GetTransform())->AddComponent<ParticleSystem>();
    // Hidden before the effect has touched it, so switching on again must not reveal it.
    hidden->rendererEnabled = false;
    // The null in the middle checks that it is skipped but keeps its place: the saved flags have
    // three entries, with false for the gap.
    effect->particles = {shown, nullptr, hidden};
    effect->EnableRenderer(false);
    EXPECT_FALSE(shown->rendererEnabled);
    // Restores from the flags saved at the first call. Saving them again here would record shown
    // as off and lose it.
    effect->EnableRenderer(true);
    EXPECT_TRUE(shown->rendererEnabled);
    EXPECT_FALSE(hidden->rendererEnabled);
    EXPECT_EQ(*effect->DefaultRendererEnable(), (std::vector<bool>{true, false, false}));
}

TEST_F(EffectPool, AFollowingEffectTracksItsTargetUntilFreed) {
    GameObject* target = t.Create("Runner");
    Effect* effect = CreateAndPlay("Spark");
    effect->SetFollow(&target->GetTransform());
    // Moved after SetFollow, so the effect can only be right if the position is read again during
    // the frame.
    target->GetTransform().SetPosition({4, 0, 0});
    t.Step();
    EXPECT_EQ(effect->GetTransform().Position(), glm::vec3(4, 0, 0));
    t.StepSeconds(0.5f);  // ended and freed: the follow is cleared
    target->GetTransform().SetPosition({9, 0, 0});
    // Plays the same effect again without asking the manager. Were the old follow still set, the
    // frame would pull it to 9 instead of leaving it at 0.
    effect->Play(glm::vec3(0));
    t.Step();
    EXPECT_EQ(effect->GetTransform().Position(), glm::vec3(0));
}

TEST(EffectFootSmoke, PlaysAboveTheSquaredSpeedFiveAndStopsAtExactlyFive) {
    TestWorld t;
    GameObject* feet = t.Create("Feet");
    auto* system = feet->AddComponent<ParticleSystem>();
    // Otherwise the system could start by itself, and the first case would pass without
    // FollowMotion doing anything.
    system->main.playOnAwake = false;
    auto* smoke = feet->AddComponent<game::EffectFootSmoke>();
    smoke->effect = system;
    struct Case {
        bool agentEnabled;
        glm::vec3 velocity;
        bool emitting;
    };
    // The cases run in order on one system. The first four alternate between on and off, so each
    // needs a real change; the last checks that standing still keeps it off.
    const Case cases[] = {
        {true, {2.3f, 0, 0}, true},   // 5.29
        {true, {1, 0, 2}, false},     // exactly 5
        {true, {0, 0, -2.25f}, true}, // 5.0625
        {false, {0, 0, 4}, false},    // agent off
        {true, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        smoke->FollowMotion(c.agentEnabled, c.velocity);
        t.Step();
        EXPECT_EQ(system->IsEmitting(), c.emitting) << c.velocity.x << ", " << c.velocity.z;
    }
    smoke->Play();
    // The last case left the system stopped, so Play starts it. Five frames move its cycle time
    // on, which makes a restart visible as a jump back.
    t.Step(5);
    const double at = system->CycleTime();
    smoke->Play();  // already emitting: not restarted
    // Exact comparison is fine here, because no frame runs between the two readings.
    EXPECT_EQ(system->CycleTime(), at);
}
