// The railwalk executable against bad arguments, a busy or broken data directory and a scene
// it cannot load: one clear line and a non-zero exit, never a silent run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Json.h"
#include "game/core/save/DataDirectoryLock.h"
#include "game/core/save/JsonSaver.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;

// Runs the game to its end with these arguments. The tests below start it through this helper and
// judge a run from outside: by its exit code, its two output streams and the files it leaves.
test::CommandResult RunGame(std::vector<std::string> args) {
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's allocations at exit (see AppRunTest)
    // The list was taken by value, so the path goes into a copy and a caller can go on using its
    // own list, as the log test does with `run`.
    args.insert(args.begin(), RAILWALK_APP_PATH);
    return test::RunCommand(args);
}

engine::Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return engine::Json::parse(in);
}

// The result refers into `dump`, so the dump has to outlive it. Callers keep the parsed file in a
// local variable, or finish with the result in the same expression.
const engine::Json& Screen(const engine::Json& dump, const std::string& name) {
    for (const auto& screen : dump["screens"])
        if (screen["name"] == name) return screen;
    // An exception fails the test with the screen's name, so callers need no null check.
    throw std::runtime_error("no screen " + name);
}

// Counts newline characters, not stretches of text: a message without its final newline counts as
// 0, so expecting 1 also demands that the line is ended.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
}  // namespace

TEST(CommandLine, EveryBadArgumentIsAUsageErrorOfOneLine) {
    // Malformed or out-of-range numbers, sizes and names come first, then a missing value, an
    // unknown option, options that clash or lack a companion, and options given twice, even with
    // another one between them.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "abc"},        {"--frames", "99999999999"}, {"--frames", "-1"},        {"--frames", "1.5"},
        {"--frames", " 5"},         {"--seconds", "1e10"},       {"--seconds", "nan"},      {"--seconds", "inf"},
        {"--seconds", "-0.5"},      {"--seconds", "2s"},         {"--size", "100x100junk"}, {"--size", "100"},
        {"--size", "x100"},         {"--size", "9000x100"},      {"--size", "0x10"},        {"--data-dir", ""},
        {"--input", ""},            {"--scene", "../Secret"},    {"--frames"},              {"--wat"},
        {"--frames", "1", "--seconds", "1"},                     {"--screenshot", "shot.png"},
        {"--seconds", "1", "--seconds", "2"},                    {"--headless", "--headless"},
        {"--data-dir", "a", "--data-dir", "b"},                  {"--input", "a.json", "--log", "--input", "b.json"},
    };
    for (const auto& args : cases) {
        // The quotes make an empty argument or a leading blank visible in a failure message: the
        // fifth case shows as '--frames' ' 5'.
        std::string shown;
        for (const auto& a : args) shown += "'" + a + "' ";
        const auto result = RunGame(args);
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(Lines(result.errors), 1) << shown << result.errors;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with the prefix.
        EXPECT_EQ(result.errors.rfind("railwalk: ", 0), 0u) << shown << result.errors;
        EXPECT_EQ(result.output, "") << shown;
    }
}

TEST(CommandLine, HelpListsEveryOptionTheScriptFormatAndWherePlayerDataGoes) {
    // Help that was asked for is a success: its text goes to standard output with exit code 0,
    // whereas a usage error exits with 2 and writes to the error stream.
    const auto result = RunGame({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "");
    for (const char* text : {"--headless", "--size WxH", "--frames N", "--seconds S", "--input FILE", "--screenshot FILE",
                             "--dump-ui FILE", "--data-dir DIR", "--scene NAME", "--log", "--help", "\"tap\": [270, 480]",
                             "top-left", "$XDG_DATA_HOME/railwalk", "PlayerData"})
        EXPECT_NE(result.output.find(text), std::string::npos) << text;
}

TEST(CommandLine, LogKeepsTheEngineLogOnForTheRun) {
    test::TempDir dir;
    // The directory stays last in the list because the second run replaces it through back().
    const std::vector<std::string> run = {"--headless", "--frames", "3", "--data-dir", (dir.Path() / "a").string()};
    EXPECT_EQ(RunGame(run).errors.find("JsonSaver no data"), std::string::npos);
    std::vector<std::string> logged = run;
    // Each run needs a directory without saves, or there would be no missing data to report. This
    // has to come before --log is appended, while the last element is still the directory.
    logged.back() = (dir.Path() / "b").string();
    logged.push_back("--log");
    const auto result = RunGame(logged);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.errors.find("[info] JsonSaver no data"), std::string::npos) << result.errors;
}

TEST(AppRun, ASecondGameOnTheSameDataDirectoryIsRefused) {
    test::TempDir dir;
    const fs::path stale = dir.Path() / "PlayerData.tmp.Kill3d";  // left by a save that was killed
    test::WriteBytes(stale, {'h', 'a', 'l', 'f'});
    // Owns the lock for as long as it is set, so the test process itself plays the part of the
    // first game.
    std::unique_ptr<game::Save::DataDirectoryLock> held;
    std::string why;
    // Asserted, because without the lock the run below would start normally and the checks on its
    // refusal would mean nothing.
    ASSERT_EQ(game::Save::DataDirectoryLock::TryAcquire(dir.Path(), held, why), game::Save::DataDirectoryLock::Outcome::Acquired);
    const auto refused = RunGame({"--headless", "--frames", "3", "--data-dir", dir.Path().string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("is in use by another railwalk"), std::string::npos) << refused.errors;
    EXPECT_FALSE(fs::exists(dir.Path() / "PlayerData"));  // it touched nothing
    EXPECT_TRUE(fs::exists(stale));                       // not even what may be another game's write
    // Gives the lock up. The same command then has to succeed, which shows that the lock alone
    // caused the refusal and that the refused run left nothing in the way.
    held.reset();
    EXPECT_EQ(RunGame({"--headless", "--frames", "3", "--data-dir", dir.Path().string()}).exitCode, 0);
    EXPECT_FALSE(fs::exists(stale));  // the game that holds the directory clears it away
}

TEST(AppRun, AnUnreadableSaveIsKeptAsideAndSaidOnStderrWithTheLogOff) {
    // A validly encrypted record nesting 100,000 deep (20,000 under the sanitizers), then
    // another key, once crashed every start inside the JSON library and was never moved aside.
    const std::string deep = R"({"currentMasterStageId":4,"stagePlayDataList":)" + std::string(100000, '[') +
                             std::string(100000, ']') + R"(,"totalCoins":9})";
    // Uses the key source of the game's own saver, so the game can decrypt the record and gets as
    // far as parsing its text.
    game::Utils::SaveCipher cipher(game::Utils::JsonSaver::BuildKeySource());
    // The first content is plain filler that no cipher produced. The second is a proper record
    // whose brackets balance, 100,000 opened and 100,000 closed, so its depth is what makes it
    // hard to read.
    const std::pair<const char*, game::Utils::SaveBytes> cases[] = {
        {"wrong length", game::Utils::SaveBytes(20, 0x5A)},
        {"nested 100,000 deep", cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size()})},
    };
    for (const auto& [name, content] : cases) {
        test::TempDir dir;
        // Both save files get the bad content, so each has to be recovered and reported in the
        // same start.
        for (const char* file : {"PlayerData", "SettingsData"}) test::WriteBytes(dir.Path() / file, content);
        auto dump = dir.Path() / "ui.json";
        const auto result = RunGame({"--headless", "--frames", "20", "--data-dir", dir.Path().string(), "--dump-ui", dump.string()});
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.errors;
        for (const char* file : {"PlayerData", "SettingsData"}) {
            const std::string aside = std::string(file) + ".unreadable";
            EXPECT_NE(result.errors.find(aside), std::string::npos) << name << ": " << result.errors;
            // The file set aside must match byte for byte: the player's data is moved, not
            // rewritten or cut short.
            EXPECT_EQ(test::ReadBytes(dir.Path() / aside), content) << name;
        }
        const engine::Json ui = ReadJson(dump);
        const auto& texts = Screen(ui, "TitleView")["texts"];
        EXPECT_NE(std::find(texts.begin(), texts.end(), "First Steps"), texts.end()) << name;  // stage 1, the default
    }
}

// An asset root like the build's, with some scene files replaced; RAILWALK_ASSETS points at
// it while it lives.
class AssetRootWithScenes {
public:
    // Builds the directory first and sets the variable last. The game inherits the variable when
    // it is started, so the object must exist before RunGame is called and until it returns.
    explicit AssetRootWithScenes(const std::map<std::string, std::string>& replaced) {
        const fs::path built = RAILWALK_DEFAULT_ASSET_DIR;
        // Scenes is left out because it has to be a real directory here: through a link, the
        // replaced files would be written into the build's own assets.
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "Scenes") fs::create_symlink(entry.path(), dir.Path() / entry.path().filename());
        fs::create_directory(dir.Path() / "Scenes");
        // A replaced scene gets no link, since opening a link for writing would overwrite the
        // build's file behind it. Names are compared without their extension, so "Title" stands
        // for Title.json.
        for (const auto& entry : fs::directory_iterator(built / "Scenes"))
            if (!replaced.contains(entry.path().stem().string()))
                fs::create_symlink(entry.path(), dir.Path() / "Scenes" / entry.path().filename());
        for (const auto& [name, text] : replaced) std::ofstream(dir.Path() / "Scenes" / (name + ".json")) << text;
        ::setenv("RAILWALK_ASSETS", dir.Path().c_str(), 1);
    }
    // The variable belongs to the whole process, so it is cleared for the runs that follow, and
    // two of these objects must not be alive at once.
    ~AssetRootWithScenes() { ::unsetenv("RAILWALK_ASSETS"); }

private:
    test::TempDir dir;
};

TEST(AppRun, ASceneTheGameMustShowThatCannotBeLoadedEndsTheRunWithTheReason) {
    struct Case { const char* scene; std::string text; const char* said; };
    std::ifstream bootFile(fs::path(RAILWALK_DEFAULT_ASSET_DIR) / "Scenes" / "Boot.json");
    engine::Json boot = engine::Json::parse(bootFile);
    // The text stays valid JSON and still has the form of a scene; only this entry's type is no
    // longer a name. It relies on the manager being the first component of the first root.
    boot["roots"][0]["components"][0]["type"] = 5;  // the scene manager's entry
    // The cases fail one step later each time: text cut off in the middle, valid JSON that is an
    // array and no scene, and a scene that lacks its manager.
    const Case cases[] = {
        {"Title", R"({"roots": [{"name": "Half")", "the title scene cannot be loaded: Scenes/Title.json is not valid JSON"},
        {"Boot", "[]", "the scene 'Boot' cannot be loaded: Scenes/Boot.json is not a scene file"},
        {"Boot", boot.dump(), "the scene 'Boot' has no active GameSceneManager"},
    };
    for (const Case& c : cases) {
        AssetRootWithScenes assets({{c.scene, c.text}});
        test::TempDir data;
        const auto result = RunGame({"--headless", "--frames", "60", "--data-dir", data.Path().string()});
        EXPECT_EQ(result.exitCode, 1) << c.said;
        EXPECT_NE(result.errors.find(c.said), std::string::npos) << result.errors;
    }
    test::TempDir data;
    // The roots made in the loop are gone and the variable is cleared, so this run looks for the
    // scene in the default assets.
    const auto missing = RunGame({"--headless", "--frames", "3", "--scene", "NoSuchScene", "--data-dir", data.Path().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("the scene 'NoSuchScene' cannot be loaded: Scenes/NoSuchScene.json cannot be read"),
              std::string::npos)
        << missing.errors;
}

TEST(AppRun, AButtonRectangleFromTheUiDumpCanBeTapped) {
    test::TempDir dir;
    const auto data = (dir.Path() / "data").string();
    const auto first = dir.Path() / "first.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "20", "--size", "360x640", "--data-dir", data, "--dump-ui", first.string()}).exitCode, 0);
    engine::Json rect;
    const engine::Json ui = ReadJson(first);
    // If no button matches, `rect` stays null and the assertion below stops the test before it is
    // indexed.
    for (const auto& button : Screen(ui, "TitleView")["buttons"])
        if (button["name"] == "SettingsButton") rect = button["rect"];
    ASSERT_TRUE(rect.is_array());
    // A rectangle is left, top, width and height, so [10, 20, 40, 60] gives the centre (30, 50).
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2, y = rect[1].get<float>() + rect[3].get<float>() / 2;
    const auto script = dir.Path() / "tap.json";
    // Writes {"events": [{"at": 1.0, "tap": [x, y]}]}. The stream is a temporary, so the file is
    // flushed and closed before the game reads it.
    std::ofstream(script) << engine::Json{{"events", {{{"at", 1.0}, {"tap", {x, y}}}}}}.dump();
    const auto second = dir.Path() / "second.json";
    // The size must equal the first run's, because the tap is in that window's pixels. Two seconds
    // leave one after the tap for the settings to open.
    ASSERT_EQ(RunGame({"--headless", "--seconds", "2", "--size", "360x640", "--data-dir", data, "--input", script.string(),
                       "--dump-ui", second.string()})
                  .exitCode,
              0);
    EXPECT_TRUE(Screen(ReadJson(second), "SettingsView")["shown"].get<bool>());
}

TEST(AppRun, HeadlessFramesHaveExactlyTheSizeAskedFor) {
    test::TempDir dir;
    const auto shot = dir.Path() / "shot.png";
    // Both sides are odd, so a picture rounded to even dimensions would be noticed.
    ASSERT_EQ(RunGame({"--headless", "--frames", "3", "--size", "333x517", "--data-dir", (dir.Path() / "data").string(),
                       "--screenshot", shot.string()})
                  .exitCode,
              0);
    const auto png = test::ReadBytes(shot);
    // The 8-byte signature, the chunk's length and type at 4 bytes each, then width and height
    // make 24 bytes, which must be there before they are indexed.
    ASSERT_GE(png.size(), 24u);
    // Joins four bytes, highest first: 0, 0, 1, 77 gives 256 + 77 = 333.
    const auto be32 = [&](size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(be32(16), 333);  // the IHDR chunk: width, then height
    EXPECT_EQ(be32(20), 517);
}

TEST(AppRun, AScreenshotThatCannotBeWrittenExitsOneNamingTheFileAndTheReason) {
    test::TempDir dir;
    // The parent folder is never created, so opening the file fails with the system's "No such
    // file or directory".
    const auto shot = dir.Path() / "no-such-folder" / "shot.png";
    const auto result = RunGame({"--headless", "--frames", "3", "--data-dir", (dir.Path() / "data").string(), "--screenshot",
                                 shot.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("railwalk: cannot write " + shot.string() + ": No such file or directory\n"), std::string::npos)
        << result.errors;
    // The failed write must be reported as just that, not also as a run without a picture.
    EXPECT_EQ(result.errors.find("no frame was drawn"), std::string::npos) << result.errors;
}

// A fresh start that plays stage 1 (saving its progress and the finished tutorial, logging its
// analytics) with the data directory, the screenshot and the UI dump on a full disk.
TEST(AppRun, OnAFullDiskEveryOutputSaysItFailedAndNothingHalfWrittenIsLeft) {
    std::string why;
    auto disk = test::FullDisk::Mount(why);
    if (!disk) GTEST_SKIP() << why;
    const fs::path data = disk->Path() / "data", shot = disk->Path() / "shot.png", ui = disk->Path() / "ui.json";
    fs::create_directory(data);
    // Written before the disk is filled, while there is still room; the last checks look for this
    // line again.
    std::ofstream(data / "analytics.jsonl") << R"({"status":1,"name":"Earlier"})" << "\n";
    disk->Fill();
    const fs::path script = fs::path(RAILWALK_TEST_FIXTURES) / ".." / "replays" / "fresh-start.json";
    const auto result = RunGame({"--headless", "--seconds", "45", "--data-dir", data.string(), "--input", script.string(),
                                 "--screenshot", shot.string(), "--dump-ui", ui.string()});
    EXPECT_EQ(result.exitCode, 1);
    // Counts occurrences in the error stream. Expecting exactly 1 rules out both a silent failure
    // and a message repeated at every attempt to save.
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (size_t at = result.errors.find(text); at != std::string::npos; at = result.errors.find(text, at + 1)) ++n;
        return n;
    };
    const std::string full = ": No space left on device";
    EXPECT_EQ(count("railwalk: cannot write " + shot.string() + full + "\n"), 1) << result.errors;
    EXPECT_EQ(count("railwalk: cannot write " + ui.string() + full + "\n"), 1) << result.errors;
    EXPECT_EQ(count("railwalk: the progress could not be saved: cannot write " + (data / "PlayerData").string()), 1)
        << result.errors;
    EXPECT_EQ(count("railwalk: the finished tutorial could not be saved: "), 1) << result.errors;
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(ui));
    // Temporary save files carry ".tmp." in their names, so finding none in the tree means the
    // failed saves removed theirs.
    for (const auto& entry : fs::recursive_directory_iterator(disk->Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    std::ifstream analytics(data / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    // Must stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(lines.empty());
    // A record cut off by the full disk would leave the file without a newline at its end.
    EXPECT_EQ(lines.back(), '\n');
    EXPECT_EQ(lines.rfind(R"({"status":1,"name":"Earlier"})", 0), 0u);
}

TEST(AppRun, AnInputScriptThatIsNoRegularFileIsRefusedAtOnce) {
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "script.fifo", folder = dir.Path() / "scripts";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody writes to it: reading it would wait for ever
    fs::create_directory(folder);
    const std::pair<fs::path, std::string> cases[] = {
        {fifo, fifo.string() + " is not a regular file"},
        {folder, folder.string() + " is a directory, not an input script"},
    };
    for (const auto& [script, said] : cases) {
        const auto result = RunGame({"--headless", "--frames", "3", "--data-dir", (dir.Path() / "data").string(), "--input",
                                     script.string()});
        EXPECT_EQ(result.exitCode, 1) << script;
        // Compares the whole error stream, so the refusal has to be its only line.
        EXPECT_EQ(result.errors, "railwalk: " + said + "\n") << script;
    }
}
