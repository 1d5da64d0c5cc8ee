// The stage build on a tiny layout with the game's own templates: the parts every stage gets,
// ids and references across the scene, the floor cut around props, and layout errors that
// name the file, line and key.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/GameComponents.h"
#include "tools/stagebuild/StageBuilder.h"
#include "tools/stagebuild/StageError.h"

using stagebuild::Json;

namespace {

const char* const TINY = R"(stage Tiny time=60 clear=Goal train=None
platform Deck from=-3,0 to=3,20 edges=east,west
prop Pillar at=0,10
obstacle Boxes at=-1.5,15
goal at=1.5,12 face=north width=2
player at=1.5,1 face=north
walk 1.5,1 1.5,14
)";

// Each call reads the fixture again and returns a fresh value, so a test may change its copy
// freely. If the file is missing, the text is empty and parse throws.
Json Master() {
    std::ifstream in(std::string(RAILWALK_TEST_FIXTURES) + "/stagebuild/Master.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Each call makes its own library and builder, so nothing carries over from one build to the next.
// `file` is the name error messages begin with; the layout itself comes from `text`. A StageError
// passes through to the caller.
stagebuild::StageBuildResult Build(const std::string& text, const std::string& file = "Tiny.stage", const Json& master = Master()) {
    game::RegisterGameComponents();  // copying the character prefabs asks their types which fields are references
    stagebuild::TemplateLibrary templates(RAILWALK_SOURCE_ASSETS);
    stagebuild::StageBuilder builder(templates, master);
    return builder.Build(stagebuild::LayoutFile::Parse(text, file));
}

// The map holds pointers into the scene, so the scene must outlive it. Of several nodes with the
// same name only the first is kept, but the id of every node is checked: insert reports false for
// one already seen, and that counts as a duplicate.
void Index(const Json& node, std::map<std::string, const Json*>& byName, std::set<int64_t>& ids, int& duplicates) {
    byName.emplace(node.value("name", std::string()), &node);
    if (!ids.insert(node["id"].get<int64_t>()).second) ++duplicates;
    if (node.contains("children"))
        for (const Json& c : node["children"]) Index(c, byName, ids, duplicates);
}

// Every whole number in a component field that names an object of the file.
void References(const Json& value, std::vector<int64_t>& out) {
    // Searches arrays and objects to any depth and takes each integer it meets, whatever its
    // meaning: {"type": 0, "set": 12} would give both 0 and 12. The caller therefore has to pass
    // only fields that hold references.
    if (value.is_number_integer()) out.push_back(value.get<int64_t>());
    if (value.is_structured())
        for (const Json& v : value) References(v, out);
}

}  // namespace

TEST(StageBuilder, ATinyLayoutBecomesASceneWithEveryStagePartAndResolvedReferences) {
    const stagebuild::StageBuildResult result = Build(TINY);
    EXPECT_EQ(result.sceneName, "Tiny");
    // The walk is drawn 13 m long, from z=1 to z=14, yet the route counts 10.2 m: measuring stops
    // before the goal's centre at z=12, which is 11 m from the start.
    EXPECT_NE(result.summary.find("Tiny: route 10.2 m"), std::string::npos) << result.summary;

    std::map<std::string, const Json*> byName;
    std::set<int64_t> ids;
    int duplicates = 0;
    for (const Json& root : result.scene["roots"]) Index(root, byName, ids, duplicates);
    EXPECT_EQ(duplicates, 0);
    // The layout gives only the kinds Pillar and Boxes; their objects carry a number after the
    // kind.
    for (const char* name : {"StageManagers", "MainCamera", "MainLight", "DefaultCameraSet", "ResultCameraSet", "Deck",
                             "Pillar1", "Boxes1", "Goal", "Player", "Ground"})
        EXPECT_TRUE(byName.count(name)) << name;
    EXPECT_FALSE(byName.count("StartTrainCameraSet"));  // no ride on this stage
    EXPECT_EQ(byName["Player"]->at("tag"), "Player");
    EXPECT_EQ(byName["Boxes1"]->at("tag"), "Obstacle");
    EXPECT_EQ(byName["Player"]->at("transform")["position"], Json({1.5, 0, 1}));

    // The camera manager lists the two sets; the default one follows the player's model (so it
    // turns the way the figure faces), the result one the player.
    const Json& manager = byName["MainCamera"]->at("components")[2];
    EXPECT_EQ(byName["MainCamera"]->at("tag"), "MainCamera");
    // Ids are handed out during the build, so the expected list is put together from the ids found
    // in the scene and not from fixed numbers.
    EXPECT_EQ(manager["cameraList"], Json::parse("[{\"type\": 0, \"set\": " + byName["DefaultCameraSet"]->at("id").dump() +
                                                 "}, {\"type\": 1, \"set\": " + byName["ResultCameraSet"]->at("id").dump() + "}]"));
    EXPECT_EQ(byName["DefaultCameraSetCamera"]->at("components")[0]["follow"], byName["CameraAnchor"]->at("id"));
    EXPECT_EQ(byName["ResultCameraSetCamera"]->at("components")[0]["follow"], byName["Player"]->at("id"));
    // Looked up among the player's own children and not in byName, which keeps only the first node
    // of a name and could hold another object's Model.
    const Json* model = nullptr;
    for (const Json& child : byName["Player"]->at("children"))
        if (child["name"] == "Model") model = &child;
    ASSERT_NE(model, nullptr);
    int kept = 0;
    // Each match adds 1. Both points must be direct children of the model, or they would not be
    // counted.
    for (const Json& child : model->at("children")) kept += child["name"] == "CameraAnchor" || child["name"] == "CameraTarget";
    EXPECT_EQ(kept, 2);
    for (const Json& root : result.scene["roots"]) {
        std::vector<int64_t> refs;
        // A std::function, because the lambda has to call itself. Nodes without components or
        // children read as having empty arrays. Only these four keys are followed, since other
        // integers in a component need not be ids.
        std::function<void(const Json&)> walk = [&](const Json& node) {
            for (const Json& c : node.value("components", Json::array()))
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() == "follow" || it.key() == "lookAt" || it.key() == "vcam" || it.key() == "set") References(it.value(), refs);
            for (const Json& child : node.value("children", Json::array())) walk(child);
        };
        walk(root);
        // `ids` covers all roots, so a reference from one root's tree into another's counts as
        // resolved.
        for (int64_t id : refs) EXPECT_TRUE(ids.count(id)) << id;
    }
    EXPECT_EQ(result.scene.dump().find("\"$"), std::string::npos);  // no template directive is left

    // The walkable floor is the deck without the pillar's footprint.
    double area = 0;
    int pieces = 0;
    for (const auto& [name, node] : byName) {
        // True only for names that begin with "Floor". The map has one entry per name, so the
        // floor pieces need different names for the sum to include them all.
        if (name.rfind("Floor", 0) != 0) continue;
        const Json size = node->at("components")[0]["size"];
        area += size[0].get<double>() * size[2].get<double>();
        ++pieces;
    }
    // A floor with a hole in its middle cannot be a single rectangle.
    EXPECT_GE(pieces, 2);
    // The deck is 6 by 20, which is 120, and the pillar takes away 0.6 by 0.6, which is 0.36:
    // 119.64 is left. Overlapping pieces would give more, and a gap would give less.
    EXPECT_NEAR(area, 6.0 * 20.0 - 0.6 * 0.6, 1e-6);
}

// One way to spoil TINY and the message it must lead to. `from` has to occur in TINY: otherwise
// find gives npos and replace throws std::out_of_range. `error` may be just a part of the whole
// message.
struct BadLayout {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* from;  // a line of TINY ...
    const char* to;    // ... replaced by this
    const char* error;
};

// gtest finds this through the type's namespace and prints the case's name where it would
// otherwise show raw bytes.
void PrintTo(const BadLayout& b, std::ostream* os) { *os << b.name; }

class StageBuilderErrors : public ::testing::TestWithParam<BadLayout> {};

TEST_P(StageBuilderErrors, NameTheFileLineAndKey) {
    std::string text = TINY;
    const std::string from = GetParam().from;
    text.replace(text.find(from), from.size(), GetParam().to);
    // Stays empty when the build succeeds, so a layout that is wrongly accepted fails the check
    // below.
    std::string error;
    try {
        Build(text);
    } catch (const stagebuild::StageError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StageBuilderErrors,
    ::testing::Values(
        BadLayout{"TimeDiffersFromTheTable", "time=60", "time=61", "Tiny.stage:1: stage: time: the stage table says 60"},
        BadLayout{"NoSuchStage", "stage Tiny", "stage Huge", "Tiny.stage:1: stage: the stage table has no row whose scene is Huge"},
        BadLayout{"UnknownKey", "prop Pillar at=0,10", "prop Pillar at=0,10 colour=1,0,0,1", "Tiny.stage:3: prop: colour: unknown key"},
        BadLayout{"NotAPoint", "goal at=1.5,12", "goal at=1.5,x", "Tiny.stage:5: goal: at: expected a point x,z"},
        BadLayout{"NotANumber", "width=2", "width=wide", "Tiny.stage:5: goal: width: expected a number"},
        BadLayout{"UnknownProp", "prop Pillar", "prop Pylon", "Tiny.stage:3: prop: no prop of kind Pylon"},
        BadLayout{"LeftTurn", "walk 1.5,1 1.5,14", "walk 1.5,1 1.5,5 -1,5", "Tiny.stage:7: walk: the turn at (1.50, 5.00) is not one right turn"},
        BadLayout{"IntoAnObstacle", "player at=1.5,1 face=north\nwalk 1.5,1 1.5,14", "player at=-1.5,1 face=north\nwalk -1.5,1 -1.5,16",
                  "Tiny.stage:7: walk: leg 1 runs into Boxes1 (line 4)"},
        BadLayout{"OffTheFloor", "walk 1.5,1 1.5,14", "walk 1.5,1 1.5,3 2.9,3", "Tiny.stage:7: walk: leg 2 leaves the walkable floor"},
        BadLayout{"MissesTheGoal", "walk 1.5,1 1.5,14", "walk 1.5,1 1.5,8", "Tiny.stage:7: walk: the route ends without reaching the goal"},
        BadLayout{"TooSlow", "stage Tiny time=60", "stage Quick time=6",
                  "Tiny.stage:7: walk: the route is 10.2 m with 0 s at gates: 5.1 s at 2 m/s leaves less than a fifth of the 6 s limit"},
        BadLayout{"TrappingBanArea", "prop Pillar at=0,10", "area ban from=-3,4 to=0,8",
                  "Tiny.stage:3: area: the ban-turn area BanTurnArea1 (line 3) reaches the floor's edge"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

// The table is read by the game's own reader, so a type the game has no value for never
// reaches a template or a name lookup.
TEST(StageBuilder, AStageTypeOutOfRangeInTheTableIsAnErrorNamingTheField) {
    // Each field is spoiled alone, with one value below the range and two above it.
    for (const char* field : {"clearType", "trainType"}) {
        for (int bad : {-1, 3, 99}) {
            // A fresh table for each round, so the bad value of the round before is gone and the
            // message can only be about this field.
            Json master = Master();
            master["masterList"][0][field] = bad;
            std::string error;
            try {
                Build(TINY, "Tiny.stage", master);
            } catch (const stagebuild::StageError& e) {
                error = e.what();
            }
            // The layout is correct here, so the message must point to the table and then name the
            // field within it.
            EXPECT_NE(error.find("the stage table: "), std::string::npos) << field << " " << bad << ": " << error;
            EXPECT_NE(error.find(field), std::string::npos) << error;
        }
    }
}

TEST(StageBuilder, TheLayoutNamesItsTypesAsTheTableDoes) {
    std::string text = TINY;
    // 10 is the length of "clear=Goal". The new value is a type the game knows, so what fails is
    // the comparison with the table and not the reading of the word.
    text.replace(text.find("clear=Goal"), 10, "clear=ItemComplete");
    std::string error;
    try {
        Build(text);
    } catch (const stagebuild::StageError& e) {
        error = e.what();
    }
    // The table's value is shown by the word a layout would use, so the message says directly what
    // to write.
    EXPECT_NE(error.find("Tiny.stage:1: stage: clear: the stage table says Goal"), std::string::npos) << error;
}
