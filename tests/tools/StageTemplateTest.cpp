// The stage build's template language: expressions, parameters, directives, instance labels,
// scene references, and prefab copies whose references follow their new ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "game/GameComponents.h"
#include "tools/stagebuild/Expression.h"
#include "tools/stagebuild/SceneAssembler.h"
#include "tools/stagebuild/StageError.h"
#include "tools/stagebuild/StageTypes.h"
#include "tools/stagebuild/TemplateLibrary.h"

using stagebuild::Json;

namespace {

const std::string FIXTURES = std::string(RAILWALK_TEST_FIXTURES) + "/stagebuild";

// Returns the message of the StageError the action throws, or an empty string when it throws
// nothing. Searching that empty string for a fragment gives npos, so the tests that look for one
// also fail when no error comes. An exception of another type passes through and fails the test
// itself.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const stagebuild::StageError& e) {
        return e.what();
    }
    return "";
}

// Looks at direct children only and returns the first with that name, or null. The pointer leads
// into `node`, so that value must outlive it.
const Json* Child(const Json& node, const std::string& name) {
    if (node.contains("children"))
        for (const Json& c : node["children"])
            if (c.value("name", std::string()) == name) return &c;
    return nullptr;
}

// Gathers the ids of the node and its whole subtree. The multiset keeps repeats, which lets
// callers find a duplicate by comparing its size with that of a set built from it. Each node must
// carry an "id".
void CollectIds(const Json& node, std::multiset<int64_t>& ids) {
    ids.insert(node["id"].get<int64_t>());
    for (const Json& c : node.value("children", Json::array())) CollectIds(c, ids);
}

struct ExpressionCase {
    const char* text;
    Json expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the expression's text as the
// parameter of a failing case.
void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.text; }

class Expressions : public ::testing::TestWithParam<ExpressionCase> {};

}  // namespace

TEST_P(Expressions, Evaluate) {
    // One parameter of each shape an expression can read: number, flag, vector (its parts read as
    // p.x and p.z), string, and a table of named numbers.
    const Json params = {{"w", 4}, {"on", true}, {"p", {1.5, 0, -2}}, {"name", "Gate"}, {"Kind", {{"A", 0}, {"B", 2}}}};
    EXPECT_EQ(stagebuild::Evaluate(GetParam().text, params), GetParam().expected) << GetParam().text;
}

// Logic and comparisons give the numbers 1 and 0, not JSON booleans, while a bare name keeps its
// own type. With w = 4, floor(4 / 3) + max(1.5, 2) - abs(-2) is 1 + 2 - 2 = 1, and "w >= 4 && !on"
// is false, so the conditional takes 7.
INSTANTIATE_TEST_SUITE_P(Cases, Expressions,
                         ::testing::Values(ExpressionCase{"w/2 - 0.5", 1.5}, ExpressionCase{"-w + 2*3", 2},
                                           ExpressionCase{"(w + 1) % 3", 2}, ExpressionCase{"w >= 4 && !on ? 1 : 7", 7},
                                           ExpressionCase{"floor(w / 3) + max(p.x, 2) - abs(p.z)", 1},
                                           ExpressionCase{"p", Json{1.5, 0, -2}}, ExpressionCase{"name", "Gate"},
                                           ExpressionCase{"on || 0", 1}, ExpressionCase{"w == Kind.B * 2", 1},
                                           ExpressionCase{"Kind.A != 0", 0}));

TEST(StageExpressions, ErrorsNameTheExpression) {
    const Json params = {{"w", 4}, {"name", "Gate"}, {"Kind", {{"A", 0}}}};
    // In order: a missing operand, division by zero, an unknown name, arithmetic on a string, a
    // member of a number, an unknown function, an unclosed parenthesis, a member in the wrong
    // case, and a whole table used as a number.
    for (const char* bad : {"w +", "w / 0", "v * 2", "name * 2", "w.x", "sqrt(w)", "(w", "Kind.a", "Kind + 1"})
        EXPECT_NE(ErrorOf([&] { stagebuild::Evaluate(bad, params); }).find(std::string("\"") + bad + "\""), std::string::npos) << bad;
}

// The stage templates name the stage table's types; a bare number (trainType == 2) would
// silently mean something else if the types were ever renumbered.
TEST(StageTemplates, CompareTheStageTypesByName) {
    // Matches "trainType == 2" or "clearType >= -1", but not "trainType == TrainType.Ride",
    // because a digit must follow the operator.
    const std::regex bare(R"((trainType|clearType)\s*(==|!=|<=|>=|<|>)\s*-?[0-9])");
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(RAILWALK_SOURCE_ASSETS) + "/Prefabs/Stage")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            EXPECT_FALSE(std::regex_search(line, bare)) << entry.path().filename() << ": " << line;
            // Counts lines rather than matches; the total only has to show that the scan met named
            // types.
            compared += std::regex_search(line, std::regex(R"(Type\.(None|Ride|StepOff|Goal|ItemComplete)\b)")) ? 1 : 0;
        }
    }
    // Without this the test would pass on a directory where no template compares a type at all.
    EXPECT_GT(compared, 0);
    // Ties the names the templates use to the game's own enum values, so renumbering the enum
    // without the name table fails here.
    EXPECT_EQ(stagebuild::EvaluateNumber("TrainType.StepOff", stagebuild::StageTypeNames()),
              static_cast<double>(game::Master::MasterStageTrainType::StepOff));
    EXPECT_EQ(stagebuild::EvaluateNumber("ClearType.ItemComplete", stagebuild::StageTypeNames()),
              static_cast<double>(game::Master::MasterStageClearType::ItemComplete));
}

TEST(StageTemplates, ExpandsParametersRepeatsConditionsAndNestedTemplatesWithFreshIds) {
    stagebuild::TemplateLibrary library(FIXTURES);
    stagebuild::IdAllocator ids;
    const Json rack = library.Expand("Prefabs/Stage/Rack", {{"count", 3}, {"tall", true}, {"points", {{1, 0, 2}, {3, 0, 4}}}}, ids);

    EXPECT_NE(Child(rack, "Slot0"), nullptr);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(Child(rack, "Slot2"), nullptr);
    EXPECT_EQ(Child(rack, "Slot2")->at("transform")["position"], Json({2, 0, 0}));  // i * spacing - half
    EXPECT_EQ(Child(rack, "Top")->at("transform")["position"], Json({0, 3.5, 0}));
    // The second entry of "points": repeats count from zero, and the whole vector arrives as the
    // position.
    EXPECT_EQ(Child(rack, "Mark1")->at("transform")["position"], Json({3, 0, 4}));
    const Json* trim = Child(rack, "Trim");
    ASSERT_NE(trim, nullptr);  // the nested template, named and placed by the including node
    EXPECT_EQ(trim->at("transform")["position"], Json({0, 1, 0}));
    EXPECT_EQ(trim->at("components")[0]["color"], Json({1, 0, 0, 1}));

    std::multiset<int64_t> seen;
    CollectIds(rack, seen);
    // A set drops repeats, so the sizes agree only if no id occurs twice, the nested template's
    // nodes included.
    EXPECT_EQ(std::set<int64_t>(seen.begin(), seen.end()).size(), seen.size());

    // Labels resolve inside the instance, nested ones included; "#self" is the root.
    const Json& holder = rack["components"][0];
    // The list holds the slots' ids in the order of the repeat.
    EXPECT_EQ(holder["slots"], Json({Child(rack, "Slot0")->at("id"), Child(rack, "Slot1")->at("id"), Child(rack, "Slot2")->at("id")}));
    EXPECT_EQ(holder["self"], rack["id"]);
    EXPECT_EQ(trim->at("components")[0]["tip"], Child(*trim, "Tip")->at("id"));
    EXPECT_EQ(holder["elsewhere"], "@Other#tip");  // left for the scene
    EXPECT_EQ(rack["components"][1], Json({{"type", "Lift"}, {"height", 3}}));

    // With a count of zero the list reference matches nothing and becomes an empty array, not an
    // error. Leaving out "tall" also leaves out the Top child.
    const Json flat = library.Expand("Prefabs/Stage/Rack", {{"count", 0}}, ids);
    EXPECT_EQ(Child(flat, "Top"), nullptr);
    EXPECT_EQ(flat["components"].size(), 1u);  // the lift is only there when tall
    EXPECT_EQ(flat["components"][0]["slots"], Json::array());
}

TEST(StageTemplates, BadParametersAndReferencesAreErrorsNamingTheTemplate) {
    stagebuild::TemplateLibrary library(FIXTURES);
    stagebuild::IdAllocator ids;
    const std::string unknown = ErrorOf([&] { library.Expand("Prefabs/Stage/Rack", {{"colour", 1}}, ids); });
    EXPECT_NE(unknown.find("Prefabs/Stage/Rack: no parameter 'colour'"), std::string::npos) << unknown;
    // The message also mentions a parameter the template does have, which helps whoever mistyped
    // one.
    EXPECT_NE(unknown.find("spacing"), std::string::npos) << unknown;
    // Two numbers where a colour has four: the value's shape is checked, not just the parameter's
    // name.
    const std::string type = ErrorOf([&] { library.Expand("Prefabs/Stage/Rack", {{"color", {1, 0}}}, ids); });
    EXPECT_NE(type.find("parameter 'color' expects"), std::string::npos) << type;
    // A single reference must name one object.
    const std::string many = ErrorOf([&] { library.Expand("Prefabs/Stage/Clash", Json::object(), ids); });
    EXPECT_NE(many.find("Prefabs/Stage/Clash: \"#twin\" names 2 objects"), std::string::npos) << many;
    EXPECT_NE(ErrorOf([&] { library.Expand("Prefabs/Stage/Missing", Json::object(), ids); }).find("no such template"), std::string::npos);
}

TEST(StageTemplates, APrefabCopyGetsNewIdsAndItsReferencesFollowWhileOtherNumbersStay) {
    game::RegisterGameComponents();
    stagebuild::TemplateLibrary library(FIXTURES);
    stagebuild::IdAllocator ids;
    // Both copies draw on one allocator, so their ids can be compared with each other below.
    const Json first = library.Expand("Prefabs/Stage/Stand", {{"target", "Goal"}}, ids);
    const Json second = library.Expand("Prefabs/Stage/Stand", {{"target", "Goal"}}, ids);

    for (const Json* copy : {&first, &second}) {
        EXPECT_EQ((*copy)["name"], "Stand");  // the placing node's name, not the prefab's
        EXPECT_EQ(Child(*copy, "StandIn"), nullptr);
        ASSERT_NE(Child(*copy, "Ahead"), nullptr);  // kept with the prefab
        ASSERT_NE(Child(*Child(*copy, "Head"), "Brim"), nullptr);  // kept under the prefab's child it names
        // Brim must have moved under Head, not been copied there with one left at the root.
        EXPECT_EQ(Child(*copy, "Brim"), nullptr);
        const Json& camera = (*copy)["components"][0];
        EXPECT_EQ(camera["type"], "VirtualCamera");
        // The reference must equal the id Head has in this very copy, so an id left over from the
        // prefab or from the other copy fails.
        EXPECT_EQ(camera["follow"], Child(*copy, "Head")->at("id"));
        EXPECT_EQ(camera["lookAt"], Child(*copy, "Eye")->at("id"));
        // Renumbering every number that matches an old id would change this one too.
        EXPECT_EQ(camera["lens"]["fieldOfView"], 4);  // equal to an old id, but not a reference
        EXPECT_EQ(camera["priority"], 20);            // merged from $prefabComponents
        EXPECT_EQ((*copy)["components"][1], Json({{"type", "Marker"}, {"goal", "@Goal"}}));
        EXPECT_EQ((*copy)["components"].size(), 2u);  // the stand-in's own component is gone
    }
    // Both trees go into one multiset, so an id shared between the copies counts as a repeat as
    // well.
    std::multiset<int64_t> seen;
    CollectIds(first, seen);
    CollectIds(second, seen);
    EXPECT_EQ(std::set<int64_t>(seen.begin(), seen.end()).size(), seen.size());

    // A "$under" that names no child of the prefab is an error, so the node is not silently
    // dropped or placed at the root.
    const std::string under = ErrorOf([&] { library.Expand("Prefabs/Stage/Stand", {{"under", "Hat"}}, ids); });
    EXPECT_NE(under.find("\"$under\": the prefab has no child named 'Hat'"), std::string::npos) << under;

    const Json standIn = library.Expand("Prefabs/Stage/Stand", {{"who", "Nobody"}}, ids);
    EXPECT_NE(Child(standIn, "StandIn"), nullptr);
    EXPECT_EQ(standIn["components"], Json::parse(R"([{"type": "Stub"}])"));
}

TEST(StageTemplates, SceneReferencesResolveByElementNameLabelAndKind) {
    stagebuild::SceneAssembler scene;
    Json train = {{"name", "T1"}, {"id", 1}, {"children", {{{"name", "Door"}, {"id", 2}, {"$label", "door"}}}}};
    // Gives the tree the element name and kind that "@T1" and "@all:train" look up, before it is
    // added to the scene.
    stagebuild::SceneAssembler::MarkElement(train, "T1", "train");
    Json user = {{"name", "User"}, {"id", 3},
                 {"components", {{{"type", "Uses"}, {"train", "@T1"}, {"doors", {"@T1#door*"}}, {"all", "@all:train"},
                                  {"none", "@Nobody?"}}}}};
    scene.AddRoot(train);
    scene.AddRoot(user);
    const Json file = scene.Finish();
    const Json& uses = file["roots"][1]["components"][0];
    // The way a reference is written decides the result: a plain one becomes a bare id, a "*"
    // pattern inside a list fills that list, and "@all:" turns its string into an array even for
    // one match.
    EXPECT_EQ(uses["train"], 1);
    EXPECT_EQ(uses["doors"], Json({2}));
    EXPECT_EQ(uses["all"], Json({1}));
    // The trailing "?" lets a missing element become null; without it, as with "@T9" below, Finish
    // throws.
    EXPECT_TRUE(uses["none"].is_null());
    // Labels serve only to resolve references and do not reach the finished file.
    EXPECT_FALSE(file["roots"][0]["children"][0].contains("$label"));

    stagebuild::SceneAssembler broken;
    broken.AddRoot({{"name", "User"}, {"id", 1}, {"components", {{{"type", "Uses"}, {"train", "@T9"}}}}});
    const std::string error = ErrorOf([&] { broken.Finish(); });
    EXPECT_NE(error.find("object 'User', Uses: \"@T9\": the stage has no element named T9"), std::string::npos) << error;
}
