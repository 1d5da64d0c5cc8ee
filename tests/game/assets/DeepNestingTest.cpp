// Text nested far deeper than any data file may be (3,000 to 100,000 levels, then another key:
// the shape that once overflowed the stack inside the JSON library) through every real reader
// of the game and the tools: each refuses it with an error naming the file and the limit, and a
// save that deep is kept aside like any other unreadable save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "game/core/data/GamePlayerData.h"
#include "game/core/data/GameSettingsData.h"
#include "game/core/master/MasterManager.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/SaveFile.h"
#include "tests/support/TestFiles.h"
#include "tools/stagebuild/StageError.h"
#include "tools/stagebuild/TemplateLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// {"<first>": <value nested depth levels>, "after": 1}, the outer object not counted.
std::string DeepObject(const std::string& first, int depth) {
    // For first "events" and depth 3 this gives {"events": [[[]]], "after": 1}, which is balanced,
    // valid JSON, so its depth is the only thing to refuse. The brackets come from repeated
    // characters, so building the text needs no recursion at any depth. The key is not escaped and
    // must need no escaping.
    return "{\"" + first + "\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"after\": 1}";
}

game::Utils::SaveBytes Encrypted(const std::string& text) {
    // The key source is the one JsonSaver builds, so that the bytes decrypt as a real save would
    // and the refusal comes from reading the JSON, not from a failed decryption.
    game::Utils::SaveCipher cipher(game::Utils::JsonSaver::BuildKeySource());
    return cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// An asset root of its own for the test's files, the build's again afterwards.
class AssetRoot {
public:
    // The root is global state, so two of these must not overlap: the destructor sets the build's
    // default folder, not the root that was set before.
    AssetRoot() { engine::Resources::SetRoot(dir.Path().string()); }
    ~AssetRoot() { engine::Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }
    void Write(const std::string& key, const std::string& text) {
        const fs::path file = dir.Path() / (key + ".json");
        // A key may hold folders, as "Scenes/Deep" does, and opening a stream does not create
        // them.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before a reader opens the file.
        std::ofstream(file) << text;
    }
    std::string Path() const { return dir.Path().string(); }

private:
    test::TempDir dir;
};

// What one reader said about a deep text, in whichever way it reports.
std::string Said(const std::function<void()>& read, const LogCapture& log) {
    // Readers report in two ways. An exception's text is returned alone; without one, the logged
    // errors are joined, one to a line. Warnings do not count, so a reader that merely warns
    // yields an empty string and fails the test.
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    std::string all;
    for (const auto& entry : log.Entries())
        if (entry.level == LogLevel::Error) all += entry.message + "\n";
    return all;
}

// One row of the table below. The name only labels a failure, while names is matched word for word
// in front of " is nested deeper than 256 levels".
struct Reader {
    const char* name;
    const char* names;  // the file or text the error names
    // Reads a text nested depth deep through the real reader; throws what the reader throws.
    std::function<void(int depth, AssetRoot& assets, test::SaveSandbox& saves)> read;
};

TEST(DeepNesting, EveryReaderRefusesItNamingTheFileAndTheLimit) {
    engine::testing::TestWorld t;
    const Reader readers[] = {
        {"player save", "save data",
         [](int depth, AssetRoot&, test::SaveSandbox& saves) {
             // The deep save must be in place before the player data is constructed, since it is
             // the construction whose error output is captured and checked.
             test::WriteBytes(saves.File("PlayerData"), Encrypted(DeepObject("stagePlayDataList", depth)));
             ::testing::internal::CaptureStderr();
             const game::GamePlayerData player;
             const std::string said = ::testing::internal::GetCapturedStderr();
             // After the refusal the player starts from the defaults, at stage 1.
             EXPECT_EQ(player.GetCurrentMasterStageId(), 1);
             EXPECT_NE(said.find("PlayerData.unreadable"), std::string::npos) << said;
             EXPECT_TRUE(fs::exists(saves.File("PlayerData.unreadable")));
         }},
        {"settings save", "save data",
         [](int depth, AssetRoot&, test::SaveSandbox& saves) {
             test::WriteBytes(saves.File("SettingsData"), Encrypted(DeepObject("tutorialDataList", depth)));
             ::testing::internal::CaptureStderr();
             // The captured text is dropped, but the capture still has to be ended: googletest
             // allows one stderr capture at a time, and the next pass may start another.
             const game::GameSettingsData settings;
             ::testing::internal::GetCapturedStderr();
             EXPECT_TRUE(settings.GetSaveData().tutorialDataList.empty());
             EXPECT_TRUE(fs::exists(saves.File("SettingsData.unreadable")));
         }},
        {"input script", "Deep.input.json",
         [](int depth, AssetRoot& assets, test::SaveSandbox&) {
             assets.Write("Deep.input", DeepObject("events", depth));
             std::string error;
             // This reader reports by a null or false result and an error string; throwing the
             // string lets Said treat it like the others.
             if (!engine::InputScript::Load(assets.Path() + "/Deep.input.json", error)) throw std::runtime_error(error);
         }},
        {"scene", "Scenes/Deep.json",
         [&t](int depth, AssetRoot& assets, test::SaveSandbox&) {
             assets.Write("Scenes/Deep", DeepObject("roots", depth));
             std::string error;
             // The world is shared by all passes, unlike the asset root, and a refused scene
             // reports through the error string.
             if (!t.world.LoadSceneNow("Deep", &error)) throw std::runtime_error(error);
         }},
        {"timeline", "Timelines/Deep.json",
         [](int depth, AssetRoot& assets, test::SaveSandbox&) {
             assets.Write("Timelines/Deep", DeepObject("tracks", depth));
             // A null result carries no reason, so the message the test looks for has to come from
             // the error log.
             EXPECT_EQ(engine::TimelineAsset::Load("Timelines/Deep"), nullptr);
         }},
        {"clip", "Animations/Deep.json",
         [](int depth, AssetRoot& assets, test::SaveSandbox&) {
             assets.Write("Animations/Deep", DeepObject("curves", depth));
             EXPECT_EQ(engine::AnimationClip::Load("Animations/Deep"), nullptr);
         }},
        {"master table", "MasterData/MasterStage.json",
         [](int depth, AssetRoot& assets, test::SaveSandbox&) {
             // The file stands at a real table's key, because Init takes no path and reads its
             // tables from the current asset root.
             assets.Write("MasterData/MasterStage", DeepObject("masterList", depth));
             game::Master::MasterManager::Instance().Init();
         }},
        {"master table text", "table text",
         [](int depth, AssetRoot&, test::SaveSandbox&) {
             // The text is passed in directly, so there is no file to name and the error speaks of
             // "table text" instead.
             game::Master::MasterStageCollection::LoadFromJson(DeepObject("masterArray", depth));
         }},
        {"input actions", "Input actions description",
         [](int depth, AssetRoot&, test::SaveSandbox&) {
             engine::InputSystem system;
             engine::InputActionAsset::FromJson(DeepObject("maps", depth), system);
         }},
        {"stage template", "Prefabs/Stage/Deep.json",
         [](int depth, AssetRoot& assets, test::SaveSandbox&) {
             assets.Write("Prefabs/Stage/Deep", DeepObject("children", depth));
             stagebuild::TemplateLibrary(assets.Path()).Find("Prefabs/Stage/Deep");
         }},
    };
    for (const Reader& reader : readers) {
        // Even the smallest depth is more than ten times the limit of 256, and the largest would
        // exhaust the stack of a reader that recursed once per level.
        for (int depth : {3000, 20000, 100000}) {
            // All three are made anew for each pass, so neither a file set aside nor an error
            // logged by an earlier pass can satisfy the checks of this one.
            AssetRoot assets;
            test::SaveSandbox saves;
            LogCapture log;
            const std::string said = Said([&] { reader.read(depth, assets, saves); }, log);
            // A substring is enough, so a reader may put a folder or other words in front of the
            // name.
            EXPECT_NE(said.find(std::string(reader.names) + " is nested deeper than 256 levels"), std::string::npos)
                << reader.name << " at " << depth << ": " << said;
        }
    }
}

}  // namespace
