// Every shipped scene, prefab, screen and master table, with each value in turn replaced by
// values of the other JSON types and by extremes: every variant loads, or fails with an error
// naming the file, and none throws or crashes. The folders are walked, so files added later
// are checked too. Each object is loaded as a fragment of its own (its children are checked
// as their own fragments), and a place read by the same reader as one already tried (the
// same component type and field, a value of the same type) is tried once per substitute:
// the walk grows with the kinds of fields, not with the size of the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/assets/Fields.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/core/master/MasterStageCollection.h"
#include "game/core/master/MasterTutorialCollection.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// The substitutes for one value: one of each other JSON type, then extremes of its own.
std::vector<Json> Substitutes(const Json& original) {
    std::vector<Json> out;
    for (Json other : {Json(nullptr), Json(true), Json(7), Json("x"), Json::array(), Json::object()}) {
        const bool sameType = other.type() == original.type() ||
                              (other.is_number() && original.is_number());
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

// A place in a node, named by what reads it ("Text/fontSize", "transform/position/[]"),
// so that the same reader is tried once per substitute however often it occurs.
std::string Reader(const std::string& owner, const std::string& path, const Json& original) {
    return owner + path + "#" + original.type_name();
}

struct Place {
    Json::json_pointer pointer;
    std::string reader;
};

// Every value inside a node fragment, with the reader that reads it.
void Collect(const Json& value, const Json::json_pointer& at, const std::string& owner, const std::string& path,
             std::vector<Place>& out) {
    out.push_back({at, Reader(owner, path, value)});
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) Collect(it.value(), at / it.key(), owner, path + "/" + it.key(), out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) Collect(value[i], at / i, owner, path + "/[]", out);
    }
}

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

Json ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Json> json = engine::ParseJson(text.str(), error);
    if (!json) throw std::runtime_error(path.string() + ": " + error);
    return *json;
}

// The asset files of a folder (and its subfolders when asked), as keys.
std::vector<std::string> KeysIn(const std::string& folder, bool recursive) {
    std::vector<std::string> keys;
    const fs::path root = engine::Resources::Root();
    if (!fs::is_directory(root / folder)) return keys;
    const auto add = [&](const fs::directory_entry& entry) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || p.extension() != ".json" || p.stem().has_extension()) return;  // not "x.timeline.json"
        keys.push_back(fs::relative(p, root).replace_extension().string());
    };
    if (recursive) for (const auto& e : fs::recursive_directory_iterator(root / folder)) add(e);
    else for (const auto& e : fs::directory_iterator(root / folder)) add(e);
    std::sort(keys.begin(), keys.end());
    return keys;
}

class TypeSwapWalk : public ::testing::Test {
protected:
    void SetUp() override { game::RegisterGameComponents(); }

    // Loads one variant; the reader's own errors must name the file.
    void Check(const std::string& key, const std::string& what, const std::function<void()>& load) {
        ++loads;
        engine::LogCapture capture;
        try {
            load();
        } catch (const std::exception& e) {
            ADD_FAILURE() << key << ", " << what << ": threw " << e.what();
        }
        for (auto* root : ExistingRoots()) t.world.Destroy(root);
        t.Step();
        // The reader's errors: the file, then the object (or the file's own shape).
        for (const auto& entry : capture.Entries()) {
            if (entry.level != engine::LogLevel::Error || entry.message.rfind(key + ": ", 0) != 0) continue;
            const std::string rest = entry.message.substr(key.size() + 2);
            EXPECT_TRUE(rest.rfind("object '", 0) == 0 || rest.rfind("scene: ", 0) == 0) << entry.message;
        }
    }

    std::vector<engine::GameObject*> ExistingRoots() {
        std::vector<engine::GameObject*> roots;
        for (const auto& scene : t.world.Scenes())
            for (const auto& root : scene->Roots())
                if (!root->IsDestroyed()) roots.push_back(root.get());
        return roots;
    }

    // Every substitute of every place of every node, each reader and substitute once.
    void WalkNodes(const std::string& key, const Json& top, const std::function<void(const Json&)>& load) {
        ForEachNode(top, [&](const Json& node) {
            const Json fragment = Fragment(node);
            for (const Place& place : PlacesOf(fragment)) {
                const std::vector<Json> substitutes = Substitutes(fragment[place.pointer]);
                for (size_t i = 0; i < substitutes.size(); ++i) {
                    if (!tried.insert(place.reader + "=" + std::to_string(i)).second) continue;
                    Json variant = fragment;
                    variant[place.pointer] = substitutes[i];
                    Check(key, place.pointer.to_string() + " = " + substitutes[i].dump(), [&] { load(variant); });
                }
            }
        });
    }

    void LoadScene(const std::string& key, const Json& file) {
        engine::LoadContext context;
        context.file = key;
        engine::SceneBuilder::BuildScene(file, t.scene, context);
    }

    engine::testing::TestWorld t;
    std::set<std::string> tried;
    int loads = 0;
};

}  // namespace

TEST_F(TypeSwapWalk, ScenesLoadOrFailWithNamedErrors) {
    const auto keys = KeysIn("Scenes", false);
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        const Json file = ReadFile(engine::Resources::Root() + "/" + key + ".json");
        for (const Json& substitute : Substitutes(file)) Check(key, "file = " + substitute.dump(), [&] { LoadScene(key, substitute); });
        for (const Json& substitute : Substitutes(file["roots"]))
            Check(key, "roots = " + substitute.dump(), [&] { LoadScene(key, Json{{"roots", substitute}}); });
        for (const Json& root : file["roots"])
            WalkNodes(key, root, [&](const Json& node) { LoadScene(key, Json{{"roots", Json::array({node})}}); });
    }
    std::cout << "[ walk     ] " << keys.size() << " scenes, " << loads << " loads\n";
}

TEST_F(TypeSwapWalk, PrefabsAndScreensLoadOrFailWithNamedErrors) {
    std::vector<std::string> keys;
    for (const char* folder : {"Prefabs", "UI/Views", "Effects"}) {
        auto more = KeysIn(folder, true);
        keys.insert(keys.end(), more.begin(), more.end());
    }
    ASSERT_FALSE(keys.empty());
    const auto instantiate = [&](const std::string& key, const Json& node) {
        t.world.Instantiate(engine::Prefab{key, std::make_shared<const Json>(node)});
    };
    for (const std::string& key : keys) {
        const Json file = ReadFile(engine::Resources::Root() + "/" + key + ".json");
        for (const Json& substitute : Substitutes(file)) Check(key, "file = " + substitute.dump(), [&] { instantiate(key, substitute); });
        WalkNodes(key, file, [&](const Json& node) { instantiate(key, node); });
    }
    std::cout << "[ walk     ] " << keys.size() << " prefabs and screens, " << loads << " loads\n";
}

TEST_F(TypeSwapWalk, MasterTablesLoadOrFailNamingTheField) {
    const auto keys = KeysIn("MasterData", false);
    ASSERT_FALSE(keys.empty());
    int variants = 0;
    for (const std::string& key : keys) {
        const Json file = ReadFile(engine::Resources::Root() + "/" + key + ".json");
        std::vector<std::function<void(const Json&)>> readers;
        const bool stage = key == "MasterData/MasterStage", tutorial = key == "MasterData/MasterTutorial";
        if (stage || !tutorial) readers.push_back([](const Json& j) { game::Master::MasterStageCollection().ReadAsset(j); });
        if (tutorial || !stage) readers.push_back([](const Json& j) { game::Master::MasterTutorialCollection().ReadAsset(j); });
        std::vector<Place> places;
        Collect(file, Json::json_pointer(), "", "", places);
        for (const Place& place : places) {
            for (const Json& substitute : Substitutes(file[place.pointer])) {
                Json variant = file;
                variant[place.pointer] = substitute;
                ++variants;
                for (const auto& read : readers) {
                    try {
                        read(variant);
                    } catch (const engine::LoadError& e) {
                        EXPECT_EQ(std::string(e.what()).rfind("table: ", 0), 0u) << e.what();
                    } catch (const std::exception& e) {
                        EXPECT_NE(std::string(e.what()).find("masterList"), std::string::npos)
                            << key << " " << place.pointer.to_string() << ": " << e.what();
                    }
                }
            }
        }
    }
    std::cout << "[ walk     ] " << keys.size() << " tables, " << variants << " variants\n";
}
