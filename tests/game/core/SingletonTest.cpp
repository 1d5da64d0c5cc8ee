// Service singletons and the small shared helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/core/ActionExtensions.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/DebugManager.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/Serialization.h"
#include "game/core/SingletonComponent.h"

using engine::testing::TestWorld;

namespace {
// Each singleton test has a type of its own. The object and its static counter last as long as the
// process, so a shared type would let one test disturb the count of another.
struct Counted : game::Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};
// Made by the first of many threads that ask at once.
struct Contended : game::Singleton<Contended> {
    // The counter is atomic so that it would still count correctly if several constructors ran at
    // once, which is the very failure the test looks for.
    static inline std::atomic<int> constructed = 0;
    Contended() { ++constructed; }
};
// Its first construction fails.
struct Flaky : game::Singleton<Flaky> {
    static inline int attempts = 0;
    Flaky() {
        // The attempt is counted before the throw, so a failed construction shows in the total:
        // attempt 1 throws, attempt 2 succeeds.
        if (++attempts == 1) throw std::runtime_error("not yet");
    }
};
struct Service : game::SingletonComponent<Service> {};
}  // namespace

TEST(Singleton, InstanceIsCreatedOnce) {
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(Singleton, ThreadsAskingAtOnceGetTheOneObject) {
    constexpr int THREADS = 8;
    // Each thread counts the latch down and waits, so none goes on until all 8 have arrived.
    // Without it the first thread could finish before the last one starts, and the calls would not
    // compete.
    std::latch start(THREADS);
    // The slots exist before the threads start and each thread writes only its own, so the vector
    // needs no lock. They are read after the joins.
    std::vector<Contended*> seen(THREADS, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i)
        threads.emplace_back([&, i] {
            // The index is captured by value because the loop changes it while threads run. The
            // other captures are references, which hold because the threads are joined before the
            // function ends.
            start.arrive_and_wait();
            seen[static_cast<size_t>(i)] = &Contended::Instance();
        });
    for (std::thread& thread : threads) thread.join();
    for (Contended* object : seen) EXPECT_EQ(object, seen[0]);
    EXPECT_EQ(Contended::constructed, 1);
}

TEST(Singleton, AConstructorThatThrowsLeavesTheNextCallToTryAgain) {
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    Flaky& made = Flaky::Instance();
    // The failed call stored nothing, so the second call ran the constructor again. The third
    // call, below, returns that object without a new attempt.
    EXPECT_EQ(Flaky::attempts, 2);
    EXPECT_EQ(&Flaky::Instance(), &made);
}

TEST(SingletonComponent, AbsentUntilLoadedAndNeverTheDestroyedOne) {
    TestWorld t;
    // Unlike game::Singleton, the lookup does not create anything: with no component in the world
    // it gives null.
    EXPECT_EQ(Service::Instance(), nullptr);
    auto& sceneA = t.world.CreateScene("A");
    // The scene is made active before the object is created so that First belongs to it and goes
    // away when it is unloaded.
    t.world.SetActiveScene(&sceneA);
    engine::GameObject* first = t.Create("First");
    Service* one = first->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), one);

    t.world.UnloadSceneAsync("A");
    // The unload is asynchronous, so the test steps the world before it looks again.
    t.Step();
    EXPECT_EQ(Service::Instance(), nullptr);

    auto& sceneB = t.world.CreateScene("B");
    t.world.SetActiveScene(&sceneB);
    Service* two = t.Create("Second")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), two);

    // An inactive component is never found.
    t.world.Destroy(&two->GetGameObject());
    engine::GameObject* hidden = t.Create("Hidden");
    hidden->AddComponent<Service>();
    hidden->SetActive(false);
    // No step runs between destroying the second object and this lookup, so null covers both
    // cases: the destroyed service is not returned, and the inactive one does not take its place.
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(DebugManager, StartsAtOneButtonAndCyclesWithoutReachingMax) {
    auto& debug = game::DebugManager::Instance();
    EXPECT_EQ(debug.GameInputType, game::GameInputType::OneButton);
    std::vector<game::GameInputType> seen;
    // Three steps make a full round: OneButton to Stick, to Cross, and back to OneButton. The
    // shared manager therefore ends in the mode it started in.
    for (int i = 0; i < 3; ++i) {
        debug.CycleGameInputType();
        seen.push_back(debug.GameInputType);
    }
    EXPECT_EQ(seen, (std::vector<game::GameInputType>{game::GameInputType::Stick, game::GameInputType::Cross,
                                                       game::GameInputType::OneButton}));
}

TEST(ActionExtensions, UnsetCallbackDoesNothing) {
    // Invoking an empty std::function directly throws std::bad_function_call, so Call has to test
    // it first.
    std::function<void()> unset;
    game::ActionExtensions::Call(unset);
    int calls = 0;
    std::function<void()> set = [&] { ++calls; };
    game::ActionExtensions::Call(set);
    EXPECT_EQ(calls, 1);
}

TEST(GameSceneSettings, SwitchesCameraAndLightObjects) {
    TestWorld t;
    auto* settings = t.Create("Settings")->AddComponent<game::GameSceneSettings>();
    engine::GameObject* cam = t.Create("Cam");
    engine::GameObject* light = t.Create("Light");
    settings->cam = cam;
    settings->light = light;
    settings->EnableCamera(false);
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_TRUE(light->ActiveSelf());
    // The camera is already off from the step before, so only the light can show that this call
    // switches both objects.
    settings->SetGameSceneSettings(false);
    EXPECT_FALSE(light->ActiveSelf());
    settings->SetGameSceneSettings(true);
    EXPECT_TRUE(cam->ActiveSelf() && light->ActiveSelf());
    settings->light.Reset();
    settings->EnableLight(false);  // no light set: nothing happens
}

TEST(ComponentExtensions, AllMatchingComponentsDisabledYieldsNull) {
    TestWorld t;
    engine::GameObject* root = t.Create("Root");
    auto* a = root->AddComponent<Service>();
    auto* b = t.Create("Child", &root->GetTransform())->AddComponent<Service>();
    a->SetEnabled(false);
    // The disabled component on the root is passed over and the search goes on to the child,
    // instead of ending at the first component of the right type.
    EXPECT_EQ(game::GetComponentInChildrenWithEnabled<Service>(*root), b);
    b->SetEnabled(false);
    EXPECT_EQ(game::GetComponentInChildrenWithEnabled<Service>(*root), nullptr);
}

TEST(Serialization, DictionaryPairsUpToTheShorterListAndRejectsRepeatedKeys) {
    engine::LoadContext context;
    game::Serialization<std::string, int> dict;
    // Three keys meet two values: a pairs with 1, b with 2, and c has no partner and is left out.
    engine::Json three = {{"keys", {"a", "b", "c"}}, {"values", {1, 2}}};
    engine::Fields reader = engine::Fields::Reader(three, context, "test", "");
    dict.Serialize(reader);
    EXPECT_EQ(dict.ToDictionary().size(), 2u);
    EXPECT_EQ(dict.ToDictionary().at("b"), 2);

    // The lists have equal length here, so the repeated key alone causes the exception. It comes
    // from Serialize itself, before any dictionary is asked for.
    engine::Json repeated = {{"keys", {"a", "a"}}, {"values", {1, 2}}};
    engine::Fields again = engine::Fields::Reader(repeated, context, "test", "");
    EXPECT_THROW(dict.Serialize(again), std::invalid_argument);

    // With one type argument the template holds a list, which is written under the single key
    // "target" instead of the keys and values pair.
    game::Serialization<int> list({1, 2});
    engine::Json out = engine::Json::object();
    engine::Fields writer = engine::Fields::Writer(out, context);
    list.Serialize(writer);
    EXPECT_EQ(out.dump(), R"({"target":[1,2]})");
}
