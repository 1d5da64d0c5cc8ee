// Every shipped JSON file (the build's asset folder, walked recursively, so files added later
// are checked too), with each value in turn replaced by values of the other JSON types and by
// extremes, through the reader the game reads it with: scenes and prefabs (and, for scenes,
// the navigation meshes of their floors), timelines, clips, master tables and the input-actions
// description. Every variant loads, or fails with errors that name the file; none throws out of
// a reader that must not throw, or crashes. One test per file, so they run side by side.
//
// Scenes and prefabs are walked object by object, each loaded as a fragment of its own (its
// children are fragments of their own); other files are walked as a whole. A place read by the
// same reader as one already tried in the file (the same component type and field, a value of
// the same type) is tried once per substitute: the walk grows with the kinds of fields, not
// with the size of the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Json.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/core/master/MasterManager.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// How a shipped file is read, by where it lives.
enum class Kind { Scene, Prefab, Timeline, Clip, Table, InputActions, Unknown };

struct ShippedFile {
    std::string key;  // the asset key: the path under the asset folder without ".json"
    Kind kind = Kind::Unknown;
};

Kind KindOf(const std::string& key) {
    const auto under = [&](const char* folder) { return key.rfind(folder, 0) == 0; };
    if (key.ends_with(".timeline")) return Kind::Timeline;
    if (under("Scenes/")) return Kind::Scene;
    if (under("Prefabs/") || under("UI/Views/") || under("Effects/")) return Kind::Prefab;
    if (under("Animations/")) return Kind::Clip;
    if (under("MasterData/")) return Kind::Table;
    if (under("Input/")) return Kind::InputActions;
    return Kind::Unknown;
}

std::vector<ShippedFile> ShippedJsonFiles() {
    std::vector<ShippedFile> files;
    const fs::path root = RAILWALK_DEFAULT_ASSET_DIR;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string key = fs::relative(it->path(), root).replace_extension().string();
        files.push_back({key, KindOf(key)});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return files;
}

std::string TestName(const ::testing::TestParamInfo<ShippedFile>& info) {
    std::string name = info.param.key;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The substitutes for one value: one of each other JSON type, then extremes of its own.
std::vector<Json> Substitutes(const Json& original) {
    std::vector<Json> out;
    for (Json other : {Json(nullptr), Json(true), Json(7), Json("x"), Json::array(), Json::object()}) {
        const bool sameType = other.type() == original.type() || (other.is_number() && original.is_number());
        if (!sameType) out.push_back(std::move(other));
    }
    if (original.is_number()) {
        for (Json n : {Json(-1), Json(0.5), Json(4294967296LL), Json(INT64_MIN), Json(UINT64_MAX), Json(1e39), Json(-1e39)})
            out.push_back(std::move(n));
    } else if (original.is_string()) {
        out.push_back("");
        out.push_back("../../outside");
        out.push_back(std::string(5000, 'w'));
    } else if (original.is_array() && !original.empty()) {
        out.push_back(Json::array());
        out.push_back(Json::array({nullptr}));
    } else if (original.is_object() && !original.empty()) {
        out.push_back(Json::object());
    }
    return out;
}

// A place in a file or node, named by what reads it ("component Text/fontSize",
// "transform/position/[]"), so that the same reader is tried once per substitute however
// often it occurs.
struct Place {
    Json::json_pointer pointer;
    std::string reader;
};

std::string Reader(const std::string& owner, const std::string& path, const Json& original) {
    return owner + path + "#" + original.type_name();
}

// Every value inside value, with the reader that reads it.
void Collect(const Json& value, const Json::json_pointer& at, const std::string& owner, const std::string& path,
             std::vector<Place>& out) {
    out.push_back({at, Reader(owner, path, value)});
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) Collect(it.value(), at / it.key(), owner, path + "/" + it.key(), out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) Collect(value[i], at / i, owner, path + "/[]", out);
    }
}

// The places of a node fragment; a component's fields are read by its type's reader.
std::vector<Place> PlacesOf(const Json& fragment) {
    std::vector<Place> places;
    places.push_back({Json::json_pointer(), Reader("node", "", fragment)});
    for (auto it = fragment.begin(); it != fragment.end(); ++it) {
        const Json::json_pointer at = Json::json_pointer() / it.key();
        if (it.key() == "components" && it->is_array()) {
            places.push_back({at, Reader("node", "/components", *it)});
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& entry = (*it)[i];
                const std::string type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                                             ? entry["type"].get<std::string>()
                                             : "?";
                Collect(entry, at / i, "component " + type, "", places);
            }
        } else {
            Collect(it.value(), at, "node", "/" + it.key(), places);
        }
    }
    return places;
}

// A node without its children (they are fragments of their own), standing in one plain child
// so the child list and a child's place are still tried.
Json Fragment(const Json& node) {
    Json fragment = node;
    if (fragment.is_object() && fragment.contains("children") && fragment["children"].is_array() && !fragment["children"].empty())
        fragment["children"] = Json::array({Json{{"name", "Child"}}});
    return fragment;
}

void ForEachNode(const Json& node, const std::function<void(const Json&)>& visit) {
    if (!node.is_object()) return;
    visit(node);
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& child : *it) ForEachNode(child, visit);
}

bool HasFloor(const Json& node) {
    bool found = false;
    ForEachNode(node, [&](const Json& n) {
        if (auto it = n.find("components"); it != n.end() && it->is_array())
            for (const Json& c : *it) found = found || (c.is_object() && c.value("type", Json()) == "NavMeshFloor");
    });
    return found;
}

class TypeSwapWalk : public ::testing::TestWithParam<ShippedFile> {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        const fs::path path = fs::path(RAILWALK_DEFAULT_ASSET_DIR) / (Key() + ".json");
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::optional<Json> json = engine::ParseJson(text.str(), path.string(), error);
        ASSERT_TRUE(json) << error;
        file = std::move(*json);
    }

    const std::string& Key() const { return GetParam().key; }

    // Errors while a scene or prefab is built and woken start with the file: the reader's own
    // ("Scenes/Title: object 'Canvas/children[3]', field 'name': expected a string") and what
    // its components report on waking.
    bool NamesItsNode(const std::string& message) const { return message.rfind(Key() + ": ", 0) == 0; }
    bool NamesItsFile(const std::string& message) const { return message.find(Key()) != std::string::npos; }

    // Loads one variant. Every error it logs must name the file; so must an exception, where
    // the reader reports by exception (throws is true), and there must be none where it does not.
    void Check(const std::string& what, const std::function<void()>& load, bool throws = false) {
        ++loads;
        engine::LogCapture capture;
        try {
            load();
        } catch (const std::exception& e) {
            if (!throws) ADD_FAILURE() << Key() << ", " << what << ": threw " << e.what();
            else if (!NamesItsFile(e.what())) ADD_FAILURE() << Key() << ", " << what << ": an error not naming the file: " << e.what();
        }
        const bool node = GetParam().kind == Kind::Scene || GetParam().kind == Kind::Prefab;
        for (const auto& entry : capture.Entries()) {
            if (entry.level != engine::LogLevel::Error) continue;
            if (!(node ? NamesItsNode(entry.message) : NamesItsFile(entry.message)))
                ADD_FAILURE() << Key() << ", " << what << ": an error not naming the file: " << entry.message;
        }
        // Far enough for the floors' navigation meshes to be built, which takes the floors'
        // sizes and places to Recast; its refusals are its own errors, and must not crash.
        engine::NavigationSystem::EnsureReady(t.world);
        for (const auto& scene : t.world.Scenes())
            for (const auto& root : scene->Roots())
                if (!root->IsDestroyed()) t.world.Destroy(root.get());
        t.Step();
    }

    // Every substitute of every place of every node, each reader and substitute once.
    void WalkNodes(const Json& top, const std::function<void(const Json&)>& load) {
        ForEachNode(top, [&](const Json& node) {
            const Json fragment = Fragment(node);
            for (const Place& place : PlacesOf(fragment)) TrySubstitutes(fragment, place, load);
        });
    }

    // Every substitute of every place of the whole file.
    void WalkWhole(const std::function<void(const Json&)>& load, bool throws) {
        std::vector<Place> places;
        Collect(file, Json::json_pointer(), "", "", places);
        for (const Place& place : places) TrySubstitutes(file, place, load, throws);
    }

    void TrySubstitutes(const Json& whole, const Place& place, const std::function<void(const Json&)>& load, bool throws = false) {
        const std::vector<Json> substitutes = Substitutes(whole[place.pointer]);
        for (size_t i = 0; i < substitutes.size(); ++i) {
            if (!tried.insert(place.reader + "=" + std::to_string(i)).second) continue;
            Json variant = whole;
            variant[place.pointer] = substitutes[i];
            Check(place.pointer.to_string() + " = " + substitutes[i].dump(), [&] { load(variant); }, throws);
        }
    }

    void LoadScene(const Json& json) {
        engine::LoadContext context;
        context.file = Key();
        engine::SceneBuilder::BuildScene(json, t.scene, context);
    }

    void WalkScene() {
        // The file as shipped first: a stage's floors must give it a mesh.
        Check("the file as shipped", [&] {
            LoadScene(file);
            if (HasFloor(file))
                EXPECT_NE(engine::NavigationSystem::MeshOf(t.world, t.scene), nullptr) << Key() << ": its floors give no mesh";
        });
        for (const Json& substitute : Substitutes(file)) Check("file = " + substitute.dump(), [&] { LoadScene(substitute); });
        if (!file.contains("roots")) return;
        for (const Json& substitute : Substitutes(file["roots"]))
            Check("roots = " + substitute.dump(), [&] { LoadScene(Json{{"roots", substitute}}); });
        for (const Json& root : file["roots"]) WalkNodes(root, [&](const Json& node) { LoadScene(Json{{"roots", Json::array({node})}}); });
    }

    void WalkPrefab() {
        const auto instantiate = [&](const Json& node) { t.world.Instantiate(engine::Prefab{Key(), std::make_shared<const Json>(node)}); };
        for (const Json& substitute : Substitutes(file)) Check("file = " + substitute.dump(), [&] { instantiate(substitute); });
        WalkNodes(file, instantiate);
    }

    void WalkTable() {
        const bool stage = Key() == game::Master::MasterManager::STAGE_KEY;
        const bool tutorial = Key() == game::Master::MasterManager::TUTORIAL_KEY;
        WalkWhole(
            [&](const Json& variant) {
                if (stage || !tutorial) game::Master::MasterManager::ReadTable<game::Master::MasterStageCollection>(Key(), variant);
                if (tutorial || !stage) game::Master::MasterManager::ReadTable<game::Master::MasterTutorialCollection>(Key(), variant);
            },
            true);
    }

    engine::testing::TestWorld t;
    Json file;
    std::set<std::string> tried;
    int loads = 0;
};

}  // namespace

TEST_P(TypeSwapWalk, EveryVariantLoadsOrFailsNamingTheFile) {
    switch (GetParam().kind) {
        case Kind::Scene: WalkScene(); break;
        case Kind::Prefab: WalkPrefab(); break;
        case Kind::Timeline: WalkWhole([&](const Json& v) { engine::TimelineAsset::FromJson(v, Key()); }, false); break;
        case Kind::Clip: WalkWhole([&](const Json& v) { engine::AnimationClip::FromJson(v, Key()); }, false); break;
        case Kind::Table: WalkTable(); break;
        case Kind::InputActions:
            WalkWhole(
                [&](const Json& v) {
                    engine::InputSystem system;
                    engine::InputActionAsset::FromJson(v.dump(), system, Key());
                },
                true);
            break;
        case Kind::Unknown: FAIL() << Key() << ": no reader is known for this folder; add it to the walk";
    }
    EXPECT_GT(loads, 0);
    std::cout << "[ walk     ] " << Key() << ": " << loads << " loads\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TypeSwapWalk, ::testing::ValuesIn(ShippedJsonFiles()), TestName);

TEST(TypeSwapWalkFiles, TheWalkReachesEveryKindOfDataFile) {
    std::set<Kind> kinds;
    int stageScenes = 0;
    for (const ShippedFile& f : ShippedJsonFiles()) {
        kinds.insert(f.kind);
        stageScenes += f.kind == Kind::Scene && f.key.rfind("Scenes/Stage", 0) == 0 && f.key.find('/', 7) == std::string::npos;
    }
    for (Kind kind : {Kind::Scene, Kind::Prefab, Kind::Timeline, Kind::Clip, Kind::Table, Kind::InputActions})
        EXPECT_TRUE(kinds.count(kind)) << static_cast<int>(kind);
    EXPECT_GE(stageScenes, 8);
}
