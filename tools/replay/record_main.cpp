// railwalk_record: records the replay of one stage, tests/replays/stage-N.json.
//   railwalk_record --stage N [--walk "x,z x,z ..."] [--lead METRES] [--taps] [--out FILE]
// It plays the stage as a player would from start-up, through the real boot scene, screens
// and stage scene, headless (frames of exactly 1/30 s): progress as before stage N (the
// stages before it cleared, it current, both tutorials closed), the title's play button at
// 1 s, a press of the turn key each time the player comes within --lead metres (0.4) of the
// next corner of the route, and a tap on the result's next button. The route is the `walk`
// line of the stage's layout unless --walk gives one. --taps turns by taps on the game pad's
// button instead of the space key. Each turn, each hit and the result are printed; the script
// goes to FILE (or standard output). Exit status 1 when the stage was not cleared.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Screen.h"
#include "game/characters/PlayableCharacter.h"
#include "game/GameComponents.h"
#include "game/core/master/MasterManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneManager.h"
#include "game/stage/StageManager.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/StageResultView.h"
#include "tools/replay/PlayData.h"
#include "tools/replay/ReplayScript.h"

namespace {

constexpr float PLAY_TAP_AT = 1.0f;    // seconds after start-up, past the buttons' lock-out
constexpr float TURN_GAP = 0.5f;       // seconds two turns are at least apart
constexpr float NEXT_TAP_DELAY = 0.5f;  // after the result's next button shows
constexpr int MAX_FRAMES = 30 * 150;

struct Options {
    int stage = 0;
    std::string walk;
    float lead = 0.4f;  // metres short of a corner the turn is pressed (a wall may stop the player there)
    bool taps = false;
    std::string out;
};

int Usage() {
    std::fprintf(stderr, "usage: railwalk_record --stage N [--walk \"x,z x,z ...\"] [--lead METRES] [--taps] [--out FILE]\n");
    return 2;
}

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

// The `walk` line of the stage's layout (assets/Stages/<scene>.stage in the source tree).
std::vector<glm::vec2> WalkLine(const std::string& sceneName) {
    std::ifstream in(std::string(RAILWALK_SOURCE_ASSETS) + "/Stages/" + sceneName + ".stage");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("walk ", 0) == 0) return ParsePoints(line.substr(5));
    return {};
}

game::GameScene* Scene() {
    auto* manager = game::GameSceneManager::Instance();
    return manager ? dynamic_cast<game::GameScene*>(manager->CurrentScene()) : nullptr;
}

game::PlayableCharacter* Player() {
    auto* stage = game::StageManager::Instance();
    return stage ? stage->PlayableCharacter() : nullptr;
}

// Plays the stage along the route; the script, or an empty one when it was not cleared.
replay::ReplayScript Record(const Options& options, const std::vector<glm::vec2>& walk) {
    engine::testing::TestWorld t;
    t.UseInput();
    if (!t.world.LoadSceneNow("Boot")) {
        std::fprintf(stderr, "railwalk_record: the boot scene cannot be loaded\n");
        return {};
    }
    replay::ReplayScript script;
    size_t corner = 1;
    float lastTurn = -TURN_GAP;
    float nextTapAt = -1.0f;
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        const float now = frame / 30.0f;
        if (frame == static_cast<int>(PLAY_TAP_AT * 30)) {
            if (!t.TapObject("PlayButton")) std::fprintf(stderr, "railwalk_record: no play button at %.1f s\n", now);
            script.Add(now, "tap", "PlayButton");
        }
        game::GameScene* scene = Scene();
        auto data = scene ? scene->GetStageData() : nullptr;
        game::PlayableCharacter* player = Player();
        if (player && data && data->advanceFlag && corner + 1 < walk.size() && now - lastTurn > TURN_GAP) {
            const glm::vec3 p = player->GetTransform().Position(), d = player->GetMoveDir();
            if (glm::dot(glm::vec2(p.x, p.z) - walk[corner], glm::vec2(d.x, d.z)) >= -options.lead) {
                if (options.taps) {
                    t.TapObject("TurnButton");
                    script.Add(now, "tap", "TurnButton");
                } else {
                    t.PressKey("space");
                    script.Add(now, "key", "space");
                }
                std::printf("turn %zu at %.3f s, (%.2f, %.2f), %.1f s left\n", corner, now, p.x, p.z, data->time);
                ++corner;
                lastTurn = now;
            }
        }
        auto* result = game::UIViewManager::Instance().GetView<game::StageResultView>("StageResultView");
        if (nextTapAt < 0 && result && result->IsShow() && result->nextButton->GetGameObject().ActiveSelf()) {
            nextTapAt = now + NEXT_TAP_DELAY;
            script.Add(nextTapAt, "tap", "NextButton");
            std::printf("result at %.3f s: %d hearts, %d coins, %.1f s left\n", now, data->heartNum, data->coins, data->time);
        }
        if (nextTapAt >= 0 && std::abs(now - nextTapAt) < 0.5f / 30.0f) t.TapObject("NextButton");
        if (nextTapAt >= 0 && now > nextTapAt + 1.0f) break;
        const int hearts = data ? data->heartNum : 0;
        t.Step();
        if (data && data->heartNum < hearts && player)
            std::printf("hit at %.3f s, (%.2f, %.2f)\n", now, player->GetTransform().Position().x, player->GetTransform().Position().z);
    }
    game::UIViewManager::Instance().DestroyAll();
    if (nextTapAt < 0) return {};
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--stage" && more) options.stage = std::atoi(argv[++i]);
        else if (arg == "--walk" && more) options.walk = argv[++i];
        else if (arg == "--lead" && more) options.lead = std::strtof(argv[++i], nullptr);
        else if (arg == "--out" && more) options.out = argv[++i];
        else if (arg == "--taps") options.taps = true;
        else return Usage();
    }
    if (options.stage <= 0) return Usage();
    try {
        replay::PlayDataDirectory data;
        engine::Screen::Reset();
        game::RegisterGameComponents();
        game::GameSceneManager::InitializeBeforeSplashScreen();
        game::Master::MasterManager::Instance().Init();
        const auto row = game::Master::MasterManager::Instance().Stage().Get(options.stage);
        if (!row) {
            std::fprintf(stderr, "railwalk_record: the stage table has no stage %d\n", options.stage);
            return 1;
        }
        const std::vector<glm::vec2> walk = options.walk.empty() ? WalkLine(row->stageSceneName) : ParsePoints(options.walk);
        if (walk.size() < 2) {
            std::fprintf(stderr, "railwalk_record: no route: a walk line of two points or more (%s.stage's or --walk)\n",
                         row->stageSceneName.c_str());
            return 1;
        }
        replay::WriteProgressBefore(options.stage);
        const replay::ReplayScript script = Record(options, walk);
        if (script.events.empty()) {
            std::fprintf(stderr, "railwalk_record: stage %d was not cleared along that route; no script written\n", options.stage);
            return 1;
        }
        if (options.out.empty()) std::fputs(script.Text().c_str(), stdout);
        else script.Write(options.out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railwalk_record: %s\n", e.what());
        return 1;
    }
    return 0;
}
