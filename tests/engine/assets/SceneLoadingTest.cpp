// Scene files, prefabs and asset keys: loading over frames, errors naming file/object/field,
// reference remapping and the asset-root boundary.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Probe : Component {
    float speed = 0.0f;
    Handle<GameObject> target;
    std::vector<int> list;
    int awakeSeen = -1;  // whether the target reference was resolved before Awake
    // The value stays -1 if Awake never runs, so a missing call differs from an Awake that came
    // before the reference was resolved (0).
    void Awake() override { awakeSeen = target.IsUnset() ? 0 : 1; }
    // These names are the keys in the scene files and also what follows "Probe." in the error
    // messages.
    void Serialize(Fields& f) override {
        f.Field("speed", speed);
        f.Field("target", target);
        f.Field("list", list);
    }
};

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader finds component types by this name, so registration comes before any load.
        ComponentRegistry::Instance().Register<Probe>("Probe");
        Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
    }
    // The root is static and outlives the fixture, so each test puts it back.
    void TearDown() override { Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }
    TestWorld t;
};
}  // namespace

TEST_F(SceneFiles, AsyncLoadFinishesOverLaterFramesWithReferencesResolvedBeforeAwake) {
    // The load needs two frames: the first step reads the file and the second builds the objects.
    // Until then the operation must not claim to be done.
    auto op = t.world.LoadSceneAsync("Small");
    EXPECT_FALSE(op->isDone);
    t.Step();
    EXPECT_FALSE(op->isDone);  // read this frame, built the next
    t.Step();
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    GameObject* holder = t.world.FindWithTag("MainCamera");
    ASSERT_NE(holder, nullptr);
    auto* probe = holder->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->target.Get()->name, "Target");
    // Awake saw the target already set, so code in Awake may rely on references from the file.
    EXPECT_EQ(probe->awakeSeen, 1);
    EXPECT_FLOAT_EQ(holder->GetTransform().Position().y, 2.0f);
    // The inactive child is not found by active-only queries.
    EXPECT_EQ(t.world.FindAllActive<Probe>().size(), 1u);

    auto unload = t.world.UnloadSceneAsync("Small");
    // Unloading takes one step where loading took two. After it the pointers holder and probe are
    // dead, so the checks below ask the world again.
    t.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(t.world.GetScene("Small"), nullptr);
    EXPECT_EQ(t.world.FindFirstActive<Probe>(), nullptr);
}

TEST_F(SceneFiles, MissingOrMalformedSceneReportsFailure) {
    for (const char* name : {"NoSuchScene", "NotJson"}) {
        auto op = t.world.LoadSceneAsync(name);
        // One frame more than a good load needs. A failed load must also become done, or whoever
        // waits for it would wait forever.
        t.Step(3);
        EXPECT_TRUE(op->isDone) << name;
        EXPECT_TRUE(op->failed) << name;
    }
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "NoSuchScene"));
}

TEST_F(SceneFiles, BadFieldsAreErrorsNamingFileObjectAndFieldAndLoadingGoesOn) {
    // The scene still comes back although it has errors: each fault costs only the entry it is in.
    ASSERT_NE(t.world.LoadSceneNow("Broken"), nullptr);
    // One fault of each kind: a component type nobody registered, a value of the wrong type, a key
    // Serialize does not ask for, and an id no object has.
    const char* expected[] = {
        "Scenes/Broken: object 'Thing': unknown component type \"NoSuchComponent\"",
        "Scenes/Broken: object 'Thing', field 'Probe.speed': expected a number",
        "Scenes/Broken: object 'Thing', field 'Probe.colour': unknown field",
        "Scenes/Broken: object 'Thing', field 'Probe.target': dangling reference to id 99",
    };
    for (const char* text : expected) EXPECT_TRUE(t.log.Contains(LogLevel::Error, text)) << text;
    auto* probe = t.world.FindFirstActive<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 0.0f);  // the default stays
}

TEST_F(SceneFiles, PrefabCopiesAreNamedCloneAndReferToTheirOwnParts) {
    auto prefab = Resources::LoadPrefab("Prefabs/Row");
    ASSERT_NE(prefab, nullptr);
    GameObject* parent = t.Create("List");
    GameObject* a = t.world.Instantiate(*prefab, &parent->GetTransform());
    GameObject* b = t.world.Instantiate(*prefab, &parent->GetTransform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "Row(Clone)");
    EXPECT_EQ(a->Parent(), parent);
    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    // Both copies come from the same ids in the file. Each reference must lead to the child made
    // in the same copy, otherwise the second row would act on the first.
    EXPECT_EQ(pa->target.Get(), a->Children()[0].get());
    EXPECT_EQ(pb->target.Get(), b->Children()[0].get());

    // Copying a live object remaps inner references too.
    GameObject* c = t.world.Instantiate(*a);
    // The suffix is added to the current name of the source, so copying a copy carries it twice.
    EXPECT_EQ(c->name, "Row(Clone)(Clone)");
    EXPECT_EQ(c->GetComponent<Probe>()->target.Get(), c->Children()[0].get());
    EXPECT_FLOAT_EQ(c->GetComponent<Probe>()->speed, 4.0f);
}

TEST_F(SceneFiles, DerivedTypesMatchComponentQueries) {
    // This type is not registered. Only files need the name, while AddComponent takes the type
    // itself.
    struct FastProbe : Probe {};
    GameObject* root = t.Create("Root");
    GameObject* child = t.Create("Child", &root->GetTransform());
    child->AddComponent<FastProbe>();
    EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    child->SetActive(false);
    // Inactive objects are left out unless the call asks for them with true, as the next line
    // does.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
}

TEST(Resources, KeysThatLeaveTheAssetRootAreRejected) {
    LogCapture log;
    // A key is refused for the form of its parts: "UI/.." would only lead back to the root, yet it
    // is rejected like the keys that climb out of it. Backslashes and empty parts are refused as
    // well.
    const char* bad[] = {"../secret", "UI/../../etc/passwd", "/etc/passwd", "UI\\Views", "a//b", "", "..", "UI/.."};
    for (const char* key : bad) {
        EXPECT_FALSE(Resources::IsValidKey(key)) << key;
        // LoadJson checks the key itself, so a caller that skips IsValidKey still gets null.
        EXPECT_EQ(Resources::LoadJson(key), nullptr) << key;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rejected asset key"));
    EXPECT_TRUE(Resources::IsValidKey("UI/Views/TitleView"));
    EXPECT_TRUE(Resources::IsValidKey("MasterData/MasterStage"));
}

TEST(Resources, CacheKeepsReferencedEntriesAndReleasesTheRest) {
    Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
    auto kept = Resources::LoadJson("Scenes/Small");
    { auto dropped = Resources::LoadPrefab("Prefabs/Row"); }
    // Comparing the pointers shows it is the same object, not a second parse with equal content.
    EXPECT_EQ(Resources::LoadJson("Scenes/Small"), kept);  // served from the cache
    // The inner block has ended and with it the last outside reference to the prefab, while kept
    // still holds its entry.
    EXPECT_GE(Resources::ReleaseUnused(), 2u);             // the prefab and its JSON
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_EQ(Resources::LoadJson("Missing/Thing"), nullptr);
    Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR);
}
