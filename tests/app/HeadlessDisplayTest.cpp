// What a headless run opens and at what size it shows the game: a run that writes no picture
// loads no GL driver and plays exactly as one that does, and the screenshot and the UI dump are
// at exactly --size, the game's surface scaled up when the quality rows make it smaller.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/render/Image.h"
#include "tests/support/HeadlessWindow.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;

const fs::path FRESH_START = fs::path(RAILWALK_TEST_FIXTURES) / ".." / "replays" / "fresh-start.json";
constexpr int TITLE_FRAMES = 30;  // the title is faded in from the 18th frame on

test::CommandResult RunGame(std::vector<std::string> args) {
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's allocations at exit (see AppRunTest)
    args.insert(args.begin(), RAILWALK_APP_PATH);
    return test::RunCommand(args);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::Json ReadJson(const fs::path& path) { return engine::Json::parse(ReadText(path)); }

std::string SizeArg(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// The mean colour of each of n x n equal blocks of the picture, row by row, from a grid of
// up to 64 x 64 evenly spread pixels in each (the largest picture has 64 million).
std::vector<glm::vec3> BlockMeans(const engine::Image& image, int n) {
    constexpr int SAMPLES = 64;
    std::vector<glm::vec3> means;
    for (int by = 0; by < n; ++by)
        for (int bx = 0; bx < n; ++bx) {
            const int x0 = bx * image.Width() / n, x1 = (bx + 1) * image.Width() / n;
            const int y0 = by * image.Height() / n, y1 = (by + 1) * image.Height() / n;
            const int stepX = std::max(1, (x1 - x0) / SAMPLES), stepY = std::max(1, (y1 - y0) / SAMPLES);
            glm::dvec3 sum(0.0);
            int count = 0;
            for (int y = y0; y < y1; y += stepY)
                for (int x = x0; x < x1; x += stepX, ++count) sum += glm::dvec3(glm::vec3(image.Pixel(x, y)));
            means.push_back(glm::vec3(sum / static_cast<double>(count)));
        }
    return means;
}

// The largest square window this machine's GL draws into, up to the largest --size.
int LargestSide() {
    const test::HeadlessWindow headless(64, 64);
    if (!headless.window) return 0;
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    return std::min({8192, viewport[0], viewport[1], renderbuffer});
}

struct Shown {
    int exitCode = -1;
    std::string errors;
    engine::Json dump;
    std::optional<engine::Image> picture;
};

Shown ShowTitle(const fs::path& dir, glm::ivec2 size) {
    const fs::path shot = dir / ("shot-" + SizeArg(size) + ".png");
    const fs::path dump = dir / ("ui-" + SizeArg(size) + ".json");
    const auto result = RunGame({"--headless", "--frames", std::to_string(TITLE_FRAMES), "--size", SizeArg(size), "--data-dir",
                                 (dir / ("data-" + SizeArg(size))).string(), "--screenshot", shot.string(), "--dump-ui",
                                 dump.string()});
    Shown shown{result.exitCode, result.errors, {}, {}};
    if (result.exitCode == 0) {
        shown.dump = ReadJson(dump);
        shown.picture = engine::Image::LoadPng(shot.string());
        fs::remove(shot);  // the largest is a quarter of a gigabyte unpacked
    }
    return shown;
}
}  // namespace

TEST(HeadlessDisplay, ARunWithoutAPictureLoadsNoGlDriverAndOneWithAPictureDoes) {
    test::TempDir dir;
    ::setenv("LD_DEBUG", "files", 1);  // the dynamic loader names every library loaded at run time
    const auto plain = RunGame({"--headless", "--frames", "20", "--data-dir", (dir.Path() / "a").string()});
    const auto drawn = RunGame({"--headless", "--frames", "20", "--data-dir", (dir.Path() / "b").string(), "--screenshot",
                                (dir.Path() / "shot.png").string()});
    ::unsetenv("LD_DEBUG");
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_EQ(plain.errors.find("dynamically loaded"), std::string::npos) << plain.errors;
    if (drawn.exitCode != 0) GTEST_SKIP() << test::NO_GL_CONTEXT;
    EXPECT_NE(drawn.errors.find("dynamically loaded"), std::string::npos);  // the GL driver, for the last frame
}

TEST(HeadlessDisplay, AReplayGivesTheSameAnalyticsDumpAndProgressWithAndWithoutAPicture) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(540, 1400)}) {
        test::TempDir dir;
        const auto run = [&](const std::string& name, bool picture) {
            std::vector<std::string> args{"--headless", "--size", SizeArg(size), "--input", FRESH_START.string(), "--seconds", "60",
                                          "--data-dir", (dir.Path() / name).string(), "--dump-ui",
                                          (dir.Path() / (name + ".json")).string()};
            if (picture) args.insert(args.end(), {"--screenshot", (dir.Path() / (name + ".png")).string()});
            return RunGame(args);
        };
        ASSERT_EQ(run("plain", false).exitCode, 0) << SizeArg(size);
        const auto drawn = run("drawn", true);
        if (drawn.exitCode != 0) GTEST_SKIP() << test::NO_GL_CONTEXT << ": " << drawn.errors;
        const std::string analytics = ReadText(dir.Path() / "plain" / "analytics.jsonl");
        EXPECT_NE(analytics.find("\"status\":2,\"name\":\"First Steps\""), std::string::npos) << analytics;  // stage 1 cleared
        EXPECT_EQ(ReadText(dir.Path() / "drawn" / "analytics.jsonl"), analytics) << SizeArg(size);
        EXPECT_EQ(ReadText(dir.Path() / "drawn.json"), ReadText(dir.Path() / "plain.json")) << SizeArg(size);
    }
}

// Each size against a small run of the same shape: the dump's rectangles are the small run's
// scaled, and so is the picture, block by block, so the window shows the whole surface.
TEST(HeadlessDisplay, ScreenshotAndUiDumpHaveExactlyTheSizeAsked) {
    const int largest = LargestSide();
    if (largest == 0) GTEST_SKIP() << test::NO_GL_CONTEXT;
    struct Case { glm::ivec2 size; int reduction; };
    const Case cases[] = {
        {{540, 960}, 2}, {{1280, 720}, 2}, {{540, 1400}, 2}, {{largest, largest}, std::max(1, largest / 512)},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const std::string where = SizeArg(c.size);
        const Shown big = ShowTitle(dir.Path(), c.size);
        const Shown small = ShowTitle(dir.Path(), c.size / c.reduction);
        ASSERT_EQ(big.exitCode, 0) << where << ": " << big.errors;
        ASSERT_EQ(small.exitCode, 0) << where << ": " << small.errors;
        ASSERT_TRUE(big.picture && small.picture) << where;
        EXPECT_EQ(big.picture->Width(), c.size.x) << where;
        EXPECT_EQ(big.picture->Height(), c.size.y) << where;
        EXPECT_EQ(big.dump["screen"], engine::Json::array({c.size.x, c.size.y})) << where;

        int rectangles = 0;
        ASSERT_EQ(big.dump["screens"].size(), small.dump["screens"].size()) << where;
        for (std::size_t s = 0; s < big.dump["screens"].size(); ++s) {
            const auto& bigButtons = big.dump["screens"][s]["buttons"];
            const auto& smallButtons = small.dump["screens"][s]["buttons"];
            ASSERT_EQ(bigButtons.size(), smallButtons.size()) << where;
            for (std::size_t b = 0; b < bigButtons.size(); ++b) {
                if (!bigButtons[b]["rect"].is_array()) continue;
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR(bigButtons[b]["rect"][i].get<float>(), smallButtons[b]["rect"][i].get<float>() * c.reduction, 1.0f)
                        << where << ", " << bigButtons[b]["name"] << " [" << i << "]";
                ++rectangles;
            }
        }
        EXPECT_GT(rectangles, 0) << where;

        const auto bigBlocks = BlockMeans(*big.picture, 8);
        const auto smallBlocks = BlockMeans(*small.picture, 8);
        float worst = 0.0f;
        for (std::size_t i = 0; i < bigBlocks.size(); ++i) {
            const glm::vec3 d = glm::abs(bigBlocks[i] - smallBlocks[i]);
            worst = std::max({worst, d.r, d.g, d.b});
        }
        EXPECT_LT(worst, 8.0f) << where;  // colour levels of 255, in the worst of 64 blocks
    }
}

// A point read from the dump of a window larger than the game's surface reaches its button.
TEST(HeadlessDisplay, AButtonFromTheDumpOfATallWindowCanBeTapped) {
    test::TempDir dir;
    const std::string size = "540x1400";  // the quality rows draw the game at 493 x 1280
    const auto first = dir.Path() / "first.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "20", "--size", size, "--data-dir", (dir.Path() / "a").string(), "--dump-ui",
                       first.string()})
                  .exitCode,
              0);
    engine::Json rect;
    const engine::Json before = ReadJson(first);
    for (const auto& screen : before["screens"])
        for (const auto& button : screen["buttons"])
            if (screen["name"] == "TitleView" && button["name"] == "SettingsButton") rect = button["rect"];
    ASSERT_TRUE(rect.is_array());
    const float x = rect[0].get<float>() + rect[2].get<float>() / 2, y = rect[1].get<float>() + rect[3].get<float>() / 2;
    EXPECT_GT(y, 1280.0f);  // below the surface's own height: only a scaled point lands on it
    const auto script = dir.Path() / "tap.json";
    std::ofstream(script) << engine::Json{{"events", {{{"at", 1.0}, {"tap", {x, y}}}}}}.dump();
    const auto second = dir.Path() / "second.json";
    ASSERT_EQ(RunGame({"--headless", "--seconds", "2", "--size", size, "--data-dir", (dir.Path() / "b").string(), "--input",
                       script.string(), "--dump-ui", second.string()})
                  .exitCode,
              0);
    bool shown = false;
    const engine::Json after = ReadJson(second);
    for (const auto& screen : after["screens"])
        if (screen["name"] == "SettingsView") shown = screen["shown"].get<bool>();
    EXPECT_TRUE(shown);
}
