// Records the replay script of one stage (test tooling; skipped unless RAILWALK_RECORD_STAGE is
// set). It plays the stage as the app does from start-up - the title's play button at 1 s -
// and presses the turn key each time the player reaches the next corner of the stage's `walk`
// line (or of RAILWALK_RECORD_WALK, "x,z x,z ..."; RAILWALK_RECORD_TAPS taps the game pad's
// button instead), then taps the result's next button. The script goes to RAILWALK_RECORD_OUT;
// each turn, hit and the time left are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/scenes/GameSceneManager.h"
#include "game/ui/screens/StageResultView.h"
#include "tests/game/scenes/StagePlayFixture.h"

namespace {

constexpr float PLAY_TAP_AT = 1.0f;  // seconds after start-up, past the buttons' lock-out
constexpr float CORNER_LEAD = 0.4f;  // metres short of a corner the turn is pressed (the wall stops the player there)
constexpr float TURN_GAP = 0.5f;     // seconds two turns are at least apart

std::vector<glm::vec2> ParsePoints(const std::string& text) {
    std::vector<glm::vec2> points;
    std::istringstream in(text);
    std::string point;
    while (in >> point) {
        glm::vec2 p;
        if (std::sscanf(point.c_str(), "%f,%f", &p.x, &p.y) == 2) points.push_back(p);
    }
    return points;
}

std::vector<glm::vec2> WalkLine(int stage) {
    if (const char* walk = std::getenv("RAILWALK_RECORD_WALK")) return ParsePoints(walk);
    char name[32];
    std::snprintf(name, sizeof name, "/Stages/Stage%02d.stage", stage);
    std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + name);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("walk ", 0) == 0) return ParsePoints(line.substr(5));
    return {};
}

class ReplayRecorder : public test::StagePlay {
protected:
    std::vector<std::string> events;
    void Add(float at, const std::string& what) {
        char line[96];
        std::snprintf(line, sizeof line, "{\"at\": %.3f, %s}", at, what.c_str());
        events.push_back(line);
    }
};

}  // namespace

TEST_F(ReplayRecorder, RecordsTheReplayOfOneStage) {
    const char* asked = std::getenv("RAILWALK_RECORD_STAGE");
    if (!asked) GTEST_SKIP() << "set RAILWALK_RECORD_STAGE to record a replay";
    const int stage = std::atoi(asked);
    const std::vector<glm::vec2> walk = WalkLine(stage);
    const bool byTaps = std::getenv("RAILWALK_RECORD_TAPS") != nullptr;  // the game pad's button, not the key
    ASSERT_GE(walk.size(), 2u);
    WriteProgress(stage, {"how_to_play_1", "how_to_play_2"});
    t.UseInput();
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);

    size_t corner = 1;
    float lastTurn = -TURN_GAP;
    float nextTapAt = -1.0f;
    for (int frame = 0; frame < 30 * 150; ++frame) {
        const float now = frame / 30.0f;
        if (frame == static_cast<int>(PLAY_TAP_AT * 30)) {
            ASSERT_TRUE(Tap("PlayButton"));
            Add(now, "\"tap\": \"PlayButton\"");
        }
        game::GameScene* scene = Scene();
        auto data = scene ? scene->GetStageData() : nullptr;
        game::PlayableCharacter* player = Player();
        if (player && data && data->advanceFlag && corner + 1 < walk.size() && now - lastTurn > TURN_GAP) {
            const glm::vec3 p = player->GetTransform().Position(), d = player->GetMoveDir();
            if (glm::dot(glm::vec2(p.x, p.z) - walk[corner], glm::vec2(d.x, d.z)) >= -CORNER_LEAD) {
                if (byTaps) {
                    Tap("TurnButton");
                    Add(now, "\"tap\": \"TurnButton\"");
                } else {
                    t.PressKey("space");
                    Add(now, "\"key\": \"space\"");
                }
                std::printf("turn %zu at %.3f s, (%.2f, %.2f), %.1f s left\n", corner, now, p.x, p.z, data->time);
                ++corner;
                lastTurn = now;
            }
        }
        auto* result = View<game::StageResultView>("StageResultView");
        if (nextTapAt < 0 && result && result->IsShow() && result->nextButton->GetGameObject().ActiveSelf()) {
            nextTapAt = now + 0.5f;
            Add(nextTapAt, "\"tap\": \"NextButton\"");
            std::printf("result at %.3f s: %d hearts, %d coins, %.1f s left\n", now, data->heartNum, data->coins, data->time);
        }
        if (nextTapAt >= 0 && std::abs(now - nextTapAt) < 0.5f / 30.0f) Tap("NextButton");
        if (nextTapAt >= 0 && now > nextTapAt + 1.0f) break;
        const int hearts = data ? data->heartNum : 0;
        t.Step();
        if (data && data->heartNum < hearts && player)
            std::printf("hit at %.3f s, (%.2f, %.2f)\n", now, player->GetTransform().Position().x, player->GetTransform().Position().z);
    }
    EXPECT_GE(nextTapAt, 0.0f) << "the stage was not cleared";
    std::string script = "{\"events\": [\n";
    for (size_t i = 0; i < events.size(); ++i) script += "  " + events[i] + (i + 1 < events.size() ? ",\n" : "\n");
    script += "]}\n";
    if (const char* out = std::getenv("RAILWALK_RECORD_OUT")) std::ofstream(out) << script;
    else std::fputs(script.c_str(), stdout);
}
