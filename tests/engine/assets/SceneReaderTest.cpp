// The scene and prefab reader against values of the wrong JSON type and against nesting:
// every fault is an error naming the file, the object and the field, never an exception.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Json.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Gauge : Component {
    // The default is not 0, so a test can tell a value that was left alone from one that was
    // reset.
    int count = 7;
    Handle<GameObject> target;
    std::vector<int> marks;
    void Serialize(Fields& f) override {
        f.Field("count", count);
        f.Field("target", target);
        f.Field("marks", marks);
    }
};

class SceneReader : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Instance().Register<Gauge>("Gauge"); }

    // Builds the roots text into a fresh scene; the errors the build reported.
    std::vector<std::string> Build(const std::string& roots) {
        // All builds of a test share one world, so the counter gives every scene its own name:
        // "Case1", "Case2" and so on.
        Scene& scene = t.world.CreateScene("Case" + std::to_string(++cases));
        LoadContext context;
        // The builder puts this in front of each message and collects the messages in the context,
        // where the test can read them without searching the log.
        context.file = "Scenes/Case";
        // The text is parsed inside the same check, so a typing error in a case's JSON also fails
        // here.
        EXPECT_NO_THROW(SceneBuilder::BuildScene(Json::parse(R"({"roots": )" + roots + "}"), scene, context));
        return context.errors;
    }

    TestWorld t;
    int cases = 0;
};

// Looks for part of a message, so a case may leave out the file name in front or the wording at
// the end.
bool Has(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST_F(SceneReader, WrongTypesAnywhereAreErrorsNamingFileObjectAndField) {
    struct Case { const char* roots; const char* error; };
    // An object without a usable name is called by its place, "roots[0]", and a child by its path,
    // "A/children[0]". The count 4294967296 is 2 to the power of 32: cut to 32 bits it would
    // become 0, so the range is checked before the value is stored.
    const Case cases[] = {
        {R"([{"name": 5}])", "Scenes/Case: object 'roots[0]', field 'name': expected a string"},
        {R"([7])", "Scenes/Case: object 'roots[0]': expected an object node"},
        {R"([{"name": "A", "tag": []}])", "object 'A', field 'tag': expected a string"},
        {R"([{"name": "A", "active": "yes"}])", "object 'A', field 'active': expected true or false"},
        {R"([{"name": "A", "id": "one"}])", "object 'A': id must be a whole number"},
        {R"([{"name": "A", "transform": 7}])", "object 'A', field 'transform': expected an object"},
        {R"([{"name": "A", "transform": {"position": [1, "x", 3]}}])", "object 'A', field 'transform.position'"},
        {R"([{"name": "A", "components": {}}])", "object 'A', field 'components': expected an array"},
        {R"([{"name": "A", "components": [5]}])", "object 'A', field 'components[0]': expected an object"},
        {R"([{"name": "A", "components": [{"type": 5}]}])", "field 'components[0].type': expected the name of a component type"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "enabled": 1}]}])", "field 'Gauge.enabled': expected true or false"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "count": 4294967296}]}])",
         "field 'Gauge.count': expected a whole number from -2147483648 to 2147483647"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "marks": [1, "x"]}]}])", "field 'Gauge.marks': item 1: expected a whole number"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "target": 1.5}]}])", "field 'Gauge.target': expected an object or component id"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "target": {"$handle": ["a", 1]}}]}])",
         "field 'Gauge.target': expected {\"$handle\": [slot, generation]}"},
        {R"([{"name": "A", "components": [{"type": "Gauge", "target": {"$handle": [-1, 1.5]}}]}])", "field 'Gauge.target'"},
        {R"([{"name": "A", "children": "B"}])", "object 'A', field 'children': expected an array"},
        {R"([{"name": "A", "children": [null]}])", "object 'A/children[0]': expected an object node"},
    };
    // Each build runs before its message is looked up, and a failing case prints its JSON.
    for (const Case& c : cases) EXPECT_TRUE(Has(Build(c.roots), c.error)) << c.roots;
}

TEST_F(SceneReader, ABadFieldKeepsItsDefaultAndTheRestOfTheObjectLoads) {
    auto errors = Build(R"([{"name": 5, "tag": "Player", "components": [{"type": "Gauge", "count": "x", "marks": [2]}],
                            "children": [{"name": "Kid"}]}])");
    // One error for the name 5 and one for the count "x". The tag, the marks and the child are
    // good and add none.
    EXPECT_EQ(errors.size(), 2u);
    // The object is looked up by its tag, since the name in the file was refused.
    GameObject* object = t.world.FindWithTag("Player");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "GameObject");
    auto* gauge = object->GetComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    // The bad count leaves 7 in place and does not keep the marks after it from being read.
    EXPECT_EQ(gauge->count, 7);
    EXPECT_EQ(gauge->marks, std::vector<int>{2});
    EXPECT_EQ(object->Children().size(), 1u);
}

TEST_F(SceneReader, APrefabWithABadNameIsCopiedUnderTheDefaultName) {
    // A prefab is its key and the parsed JSON, so one can be made here without a file. The key
    // then takes the place of the file name in messages.
    Prefab prefab{"Prefabs/Odd", std::make_shared<const Json>(Json::parse(R"({"name": ["x"], "tag": "Odd"})"))};
    GameObject* copy = t.world.Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    // The default name gets the suffix like any other.
    EXPECT_EQ(copy->name, "GameObject(Clone)");
    // Instantiate returns only the object, so its errors are found in the log. The top object of a
    // prefab is called "root" there.
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Prefabs/Odd: object 'root', field 'name': expected a string"));
    Prefab notANode{"Prefabs/List", std::make_shared<const Json>(Json::parse("[1, 2]"))};
    // An array cannot describe an object, so nothing is built and the result is null.
    EXPECT_EQ(t.world.Instantiate(notANode), nullptr);
}

TEST_F(SceneReader, ObjectsNestedTooDeeplyAreLeftOutWithAnError) {
    Json node = {{"name", "Leaf"}};
    // Each turn wraps the node in one more parent. With a limit of 128 that makes 133 parents, and
    // the leaf sits on level 134, well beyond what may be built.
    for (int i = 0; i < SceneBuilder::MAX_OBJECT_DEPTH + 5; ++i) node = Json{{"name", "Level"}, {"children", Json::array({node})}};
    auto errors = Build(Json::array({node}).dump());
    EXPECT_TRUE(Has(errors, "objects nested deeper than 128 levels"));
    // The leaf is missing because building stops at the limit, not merely because a message was
    // written.
    EXPECT_EQ(t.world.Find("Leaf"), nullptr);
}

TEST(JsonText, ASceneFileThatNestsTooDeeplyFailsItsLoadNamingTheFile) {
    TestWorld t;
    test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it. The 300 brackets exceed the limit of 256 levels.
    std::ofstream(assets.Path() / "Scenes" / "Deep.json") << "{\"roots\": " << std::string(300, '[') << std::string(300, ']') << "}";
    Resources::SetRoot(assets.Path().string());
    std::string error;
    // The reason comes back through the second argument, and the name in it includes the ending
    // ".json".
    EXPECT_EQ(t.world.LoadSceneNow("Deep", &error), nullptr);
    EXPECT_EQ(error, "Scenes/Deep.json is nested deeper than 256 levels");
    // The temporary folder's object ends with this test, so the root must not go on pointing
    // there.
    Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR);
}
