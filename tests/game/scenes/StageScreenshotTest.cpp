// Every stage on the road played by its replay with the frames drawn that matter to a player,
// portrait (540x960) and landscape (1280x720): the intro, a moment mid-play, a knock-down
// (an obstacle put in the player's way mid-play), the goal and the result, and a failure's
// toast. The pictures go to
// build/<preset>/screenshots/stage-N/ to be looked at; only the frames kept are drawn. Every
// frame of the play also checks what a player must be able to see: the player on screen
// while the clock runs and never under the TURN button, a toast or the result panel, and the
// stage name and hearts never under a toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/overlays/ToastView.h"
#include "game/ui/overlays/UIToast.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageResultView.h"
#include "game/ui/screens/StageStartView.h"
#include "tests/game/scenes/StagePlayFixture.h"
#include "tests/support/StageRoad.h"
#include "tools/replay/ReplayScript.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
};
const Shape SHAPES[] = {{"portrait", 540, 960}, {"landscape", 1280, 720}};

struct Case {
    int stage;
    Shape shape;
};
void PrintTo(const Case& c, std::ostream* os) { *os << "stage " << c.stage << " " << c.shape.name; }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int stage : test::StageRoad())
        for (const Shape& shape : SHAPES) cases.push_back({stage, shape});
    return cases;
}

constexpr float INTRO_SHOT_AFTER = 1.0f;   // seconds after the intro shows: its band is open
constexpr float GOAL_SHOT_AFTER = 0.1f;    // after the goal toast shows: still at full strength
constexpr float RESULT_SHOT_AFTER = 2.5f;  // after the result shows: the count-up has ended
constexpr float KNOCK_SHOT_AFTER = 1.0f;   // after the hit: the player sits dazed
constexpr float BODY_LOW = 0.3f;           // metres above the feet: the points of the player that must be seen
constexpr float BODY_HIGH = 1.2f;          // (the hips of a sitting player, the chest of a standing one)

// A screen rectangle in pixels from the lower-left corner.
struct Box {
    float x0, y0, x1, y1;
    bool Contains(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::optional<Box> BoxOf(const engine::GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return std::nullopt;
    auto* rect = dynamic_cast<engine::RectTransform*>(&const_cast<engine::GameObject*>(object)->GetTransform());
    if (!rect) return std::nullopt;
    const engine::Rect r = rect->WorldRect();
    return Box{r.x, r.y, r.x + r.width, r.y + r.height};
}

class StageScreenshots : public test::StagePlay, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        test::StagePlay::SetUp();
        engine::Random::InitState(5489);  // as a fresh run of the game starts: the bystanders' ways are the replay's
        dir = fs::path(RAILWALK_SCREENSHOT_DIR) / ("stage-" + std::to_string(GetParam().stage));
        fs::create_directories(dir);
        script = replay::ReplayScript::Load(std::string(RAILWALK_TEST_FIXTURES) + "/../replays/stage-" +
                                            std::to_string(GetParam().stage) + ".json");
    }

    bool Render() {
        // Only the frames kept are drawn.
        if (!t.EnableRendering(GetParam().shape.width, GetParam().shape.height, engine::testing::TestWorld::Drawing::OnCapture)) return false;
        WriteProgress(GetParam().stage, {"how_to_play_1", "how_to_play_2"});
        t.UseInput();
        return t.world.LoadSceneNow("Boot") != nullptr;
    }

    // The replay's events due by now (the next button left out: the result is the last shot).
    void Feed(float now) {
        while (next < script.events.size() && script.events[next].at <= now + 1e-4) {
            const engine::Json& e = script.events[next++].json;
            if (e.value("key", std::string()) == "space") t.PressKey("space");
            else if (e.contains("tap") && e["tap"] != "NextButton") t.TapObject(e["tap"].get<std::string>());
        }
    }

    // Runs the next frame, draws it and writes it; with a toast on screen, also where its plate is and
    // its text's colour (<picture>.toast.json), for tools/screenshots/toast-contrast.
    void Shot(const std::string& moment, bool toastMoment = false) {
        t.Step();
        const fs::path file = dir / (std::string(GetParam().shape.name) + "-" + moment + ".png");
        EXPECT_TRUE(t.CaptureFrame(file.string())) << file;
        shots.push_back(moment);
        if (!toastMoment) return;
        engine::Canvas::UpdateAllLayouts();
        const std::vector<Box> plates = VisibleToasts();
        const std::vector<test::Toast> texts = Toasts();
        if (plates.empty() || texts.empty()) return;
        const float h = static_cast<float>(engine::Screen::Height());
        const Box& b = plates.front();  // in pixels from the picture's top-left corner
        const engine::Json about = {{"text", texts.front().text},
                                    {"color", {texts.front().color.r, texts.front().color.g, texts.front().color.b}},
                                    {"plate", {std::lround(b.x0), std::lround(h - b.y1), std::lround(b.x1), std::lround(h - b.y0)}}};
        std::ofstream(fs::path(file).replace_extension(".toast.json")) << about.dump() << "\n";
    }

    // Where two points of the player's body are on screen; none while it is behind the camera.
    std::vector<glm::vec2> PlayerOnScreen() const {
        game::PlayableCharacter* player = Player();
        engine::Camera* camera = engine::Camera::Main();
        if (!player || !camera) return {};
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        std::vector<glm::vec2> points;
        for (float height : {BODY_LOW, BODY_HIGH}) {
            const glm::vec4 clip = camera->ProjectionMatrix(w / h) * camera->ViewMatrix() *
                                   glm::vec4(player->GetTransform().Position() + glm::vec3(0, height, 0), 1.0f);
            if (clip.w <= 0.0f) return {};
            points.emplace_back((clip.x / clip.w + 1.0f) * 0.5f * w, (clip.y / clip.w + 1.0f) * 0.5f * h);
        }
        return points;
    }

    std::vector<Box> VisibleToasts() const {
        std::vector<Box> boxes;
        auto* toasts = View<game::ToastView>("ToastView");
        if (!toasts) return boxes;
        for (const auto& slot : toasts->textList) {
            game::UIToast* toast = slot.uiToast.Get();
            if (!slot.active || !toast || !toast->canvasGroup.Get() || toast->canvasGroup->alpha <= 0.05f) continue;
            engine::GameObject* seen = toast->image.Get() ? &toast->image->GetGameObject() : &toast->GetGameObject();  // its plate
            if (auto box = BoxOf(seen)) boxes.push_back(*box);
        }
        return boxes;
    }

    // What a player must be able to see, checked at every frame of the play.
    void CheckTheView(float now) {
        char when[32];
        std::snprintf(when, sizeof when, "at %.2f s", now);
        engine::Canvas::UpdateAllLayouts();
        auto data = Scene() ? Scene()->GetStageData() : nullptr;
        game::PlayableCharacter* player = Player();
        const std::vector<glm::vec2> body = PlayerOnScreen();
        const Box screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
        const bool playing = data && data->advanceFlag && player && player->GetGameObject().ActiveInHierarchy();
        auto under = [&](const std::optional<Box>& box) {
            return box && std::any_of(body.begin(), body.end(), [&](glm::vec2 p) { return box->Contains(p); });
        };
        if (playing && (body.empty() || !screen.Contains(body[0]) || !screen.Contains(body[1]))) Report(when, "the player is off the screen");
        const std::vector<Box> toasts = VisibleToasts();
        if (!body.empty() && player && player->GetGameObject().ActiveInHierarchy()) {
            for (const Box& toast : toasts)
                if (under(toast)) Report(when, "the player is under a toast", body, toast);
            if (auto button = BoxOf(FindObject("TurnButton")); Shown("GamePadView") && under(button))
                Report(when, "the player is under the TURN button", body, button);
            if (auto panel = BoxOf(FindObject("Panel", "StageResultView")); Shown("StageResultView") && under(panel))
                Report(when, "the player is under the result panel", body, panel);
        }
        for (const char* part : {"StageName", "HeartGauge"})
            if (auto box = BoxOf(FindObject(part, "GameView")))
                for (const Box& toast : toasts)
                    if (toast.Overlaps(*box)) Report(when, std::string("a toast covers the ") + part);
    }

    // Each kind of fault once, at its first frame.
    void Report(const char* when, const std::string& fault, const std::vector<glm::vec2>& body = {}, std::optional<Box> box = {}) {
        if (!reported.insert(fault).second) return;
        std::string where;
        for (glm::vec2 p : body) where += " (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
        if (box) where += " in [" + std::to_string(int(box->x0)) + ", " + std::to_string(int(box->y0)) + ", " + std::to_string(int(box->x1)) + ", " +
                          std::to_string(int(box->y1)) + "]";
        ADD_FAILURE() << when << ": " << fault << where;
    }
    std::set<std::string> reported;

    engine::GameObject* FindObject(const std::string& name, const std::string& view = {}) const {
        for (const char* screen : {"GamePadView", "StageResultView", "GameView"}) {
            if (!view.empty() && view != screen) continue;
            auto* v = View<game::UIView>(screen);
            if (!v) continue;
            for (engine::Transform* child : v->GetGameObject().GetComponentsInChildren<engine::Transform>(true))
                if (child->GetGameObject().name == name) return &child->GetGameObject();
        }
        return nullptr;
    }

    // Plays the replay frame by frame, checking the view, until `stop` says so.
    template <typename Step>
    bool Play(float maxSeconds, Step step) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 30); ++frame) {
            const float now = frame / 30.0f;
            Feed(now);
            if (!step(now)) return true;
            t.Step();
            CheckTheView(now);
        }
        return false;
    }

    float MidPlay() const {
        const std::vector<size_t> turns = script.Turns();
        if (turns.empty()) return script.End() / 2.0f;
        return static_cast<float>(script.events[turns.front()].at + script.events[turns.back()].at) / 2.0f;
    }

    fs::path dir;
    replay::ReplayScript script;
    size_t next = 0;
    std::vector<std::string> shots;
};

}  // namespace

TEST_P(StageScreenshots, IntroMidPlayGoalAndResult) {
    if (!Render()) GTEST_SKIP() << "no offscreen GL here";
    const float mid = MidPlay();
    std::optional<float> introAt, goalAt, resultAt;
    bool midTaken = false;
    const bool done = Play(150.0f, [&](float now) {
        if (!introAt && Shown("StageStartView")) introAt = now;
        if (introAt && shots.empty() && now >= *introAt + INTRO_SHOT_AFTER) Shot("intro");
        if (!midTaken && now >= mid) Shot("mid-play"), midTaken = true;
        if (!goalAt && !Toasts().empty()) goalAt = now;
        if (goalAt && shots.size() == 2 && now >= *goalAt + GOAL_SHOT_AFTER) Shot("goal", true);
        if (!resultAt && Shown("StageResultView")) resultAt = now;
        if (resultAt && now >= *resultAt + RESULT_SHOT_AFTER) {

            Shot("result");
            return false;
        }
        return true;
    });
    EXPECT_TRUE(done) << "the replay did not reach the result";
    EXPECT_EQ(shots, (std::vector<std::string>{"intro", "mid-play", "goal", "result"}));
}

// The knock-down, then the end of the play by failure: on odd stages the clock running out
// ("TIME OVER ..."), on even ones a second crate taking the last heart ("NO HEARTS ...").
TEST_P(StageScreenshots, KnockDownAndFailure) {
    if (!Render()) GTEST_SKIP() << "no offscreen GL here";
    const float mid = MidPlay();
    const bool timeOver = GetParam().stage % 2 == 1;
    for (const char* moment : {"time-over", "no-hearts"})  // one of them is written below
        for (const char* ext : {".png", ".toast.json"}) fs::remove(dir / (std::string(GetParam().shape.name) + "-" + moment + ext));
    std::optional<float> hitAt, failAt;
    int hearts = 0;
    const bool done = Play(150.0f, [&](float now) {
        auto data = Scene() ? Scene()->GetStageData() : nullptr;
        if (!hitAt && now >= mid && Player() && data) {
            DropObstacleAhead();  // the obstacles' real contact
            hitAt = now;
            hearts = data->heartNum;
        }
        if (hitAt && shots.empty() && now >= *hitAt + KNOCK_SHOT_AFTER) {
            EXPECT_EQ(data->heartNum, hearts - 1) << "the crate did not knock the player down";
            Shot("knock-down");
        }
        const float afterWindow = hitAt ? *hitAt + game::PlayableCharacter::NO_DAMAGE_TIME + 0.5f : 1e9f;
        if (!failAt && now >= afterWindow) {
            if (timeOver) data->time = 0.1f;
            else data->heartNum = 1, DropObstacleAhead();
            failAt = now;
        }
        if (failAt && shots.size() == 1 && !Toasts().empty() && now >= *failAt + GOAL_SHOT_AFTER) {
            const std::string text = Toasts()[0].text;  // a short clock may run out before the last heart goes
            EXPECT_TRUE(text == "TIME OVER ..." || text == "NO HEARTS ...") << text;
            Shot(text == "TIME OVER ..." ? "time-over" : "no-hearts", true);
            return false;
        }
        return true;
    });
    EXPECT_TRUE(done) << "the play did not reach the knock-down and the failure";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageScreenshots, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& info) {
    return "Stage" + std::to_string(info.param.stage) + "_" + info.param.shape.name;
});
