// The stage-play fixture's set-up and helpers.
#include "tests/game/scenes/StagePlayFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInput.h"
#include "game/GameComponents.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TimelineManager.h"
#include "game/ui/overlays/ToastView.h"
#include "game/ui/overlays/UIToast.h"
#include "sdk/AsyncOperation.h"
#include "sdk/StoreReviewClient.h"
#include "tools/replay/PlayData.h"

namespace test {

// Gives the stage tests their set-up, their ways into a play and their views of its state. SetUp()
// replaces analytics and the review client with recorders before any scene loads, and TearDown()
// takes them out again. Boot() leads to the title, Enter() from there to a ready game scene, and
// PlayStage() does both and waits for the clock. The query helpers look up the current scene,
// stage and views at the time of the call and give null, false or an empty value when these are
// absent.
int RecordedAnalytics::Count(sdk::ProgressionStatus status) const {
    int n = 0;
    for (const Event& e : events) n += e.status == status ? 1 : 0;
    return n;
}

// GoogleTest finds this by argument-dependent lookup and prints the text and colour when a
// comparison of toasts fails, instead of raw bytes.
void PrintTo(const Toast& toast, std::ostream* os) {
    *os << '"' << toast.text << "\" (" << toast.color.r << ", " << toast.color.g << ", " << toast.color.b << ", " << toast.color.a << ")";
}

// Null has three causes: no TimelineManager, no entry with this key, or an entry whose director
// handle is empty. The first entry with the key decides.
const engine::PlayableDirector* Director(const std::string& key) {
    auto* timelines = game::TimelineManager::Instance();
    if (!timelines) return nullptr;
    for (const auto& set : timelines->timelineList)
        if (set.key == key) return set.director.Get();
    return nullptr;
}

namespace {
// Counts review requests; the information never arrives, so no prompt is launched.
struct CountingReview : sdk::StoreReviewClient {
    std::shared_ptr<const sdk::AsyncOperation<sdk::ReviewInfo>> RequestReviewInfo() override {
        return std::make_shared<sdk::AsyncOperation<sdk::ReviewInfo>>();
    }
    std::shared_ptr<const sdk::AsyncOperation<sdk::ReviewLaunch>> LaunchReview(const sdk::ReviewInfo&) override {
        return std::make_shared<sdk::AsyncOperation<sdk::ReviewLaunch>>();
    }
};
}  // namespace

// The component types are registered here, ahead of any scene load, so that scene files can refer
// to them.
void StagePlay::SetUp() {
    engine::Screen::Reset();
    game::RegisterGameComponents();
    game::InputManager::Instance().Init();
    game::GameAnalyticsManager::ReplaceSdk(analytics);
    game::PlatformReviewManager::SetClientFactory([this] {
        // The count goes up when the game asks for a client, not when it calls
        // RequestReviewInfo(). The lambda holds this fixture's address, so TearDown() must clear
        // the factory before the fixture goes away.
        ++reviewRequests;
        return std::make_unique<CountingReview>();
    });
}

void StagePlay::TearDown() {
    // Runs while the test world still exists, since the fixture's members are destroyed only after
    // TearDown().
    game::UIViewManager::Instance().DestroyAll();
    game::GameAnalyticsManager::ReplaceSdk(nullptr);
    game::PlatformReviewManager::SetClientFactory({});
    engine::Screen::Reset();
}

void StagePlay::WriteProgress(int current, const std::vector<std::string>& finishedTutorials) {
    replay::WriteProgressBefore(current, finishedTutorials);
}

void StagePlay::Boot() {
    // A failed ASSERT leaves only this function; the calling test goes on to its next statement.
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.StepSeconds(1.5f);
    ASSERT_EQ(SceneName(), "TitleScene");
}

game::GameScene* StagePlay::Enter(std::shared_ptr<game::StageData> data) {
    auto scene = std::make_unique<game::GameScene>();
    // Kept because the unique_ptr is moved away below. The pointer is only compared, never
    // dereferenced, and it keeps a previous play that is still ready from being taken for the new
    // one.
    const game::GameScene* entering = scene.get();
    scene->SetStageScene(std::move(data));
    game::GameSceneManager::Instance()->ChangeScene(std::move(scene), false);
    if (!StepUntil([&] { return Scene() == entering && Scene()->IsReady(); }, 3.0f)) return nullptr;
    return Scene();
}

game::GameScene* StagePlay::Enter(int stageId) {
    auto data = std::make_shared<game::StageData>();
    // Only the id is needed, as the entry fills in the row, hearts, time, coins and turns.
    data->masterStageId = stageId;
    return Enter(data);
}

void StagePlay::UntilPlayStarts(float maxSeconds) {
    ASSERT_TRUE(StepUntil([this] { return Scene() && Scene()->GetStageData()->advanceFlag; }, maxSeconds));
}

std::shared_ptr<game::StageData> StagePlay::PlayStage(int stageId) {
    // Repeats the steps of Boot() because GoogleTest's ASSERT macros work only in functions
    // returning void, and this one reports failure as null.
    if (!t.world.LoadSceneNow("Boot")) return nullptr;
    t.StepSeconds(1.5f);
    if (!Enter(stageId)) return nullptr;
    if (!StepUntil([this] { return Scene()->GetStageData()->advanceFlag; }, 10.0f)) return nullptr;
    return Scene()->GetStageData();
}

game::GameScene* StagePlay::Scene() const {
    auto* manager = game::GameSceneManager::Instance();
    // The cast gives null while the title or another kind of scene is current, which lets callers
    // use Scene() as a test for being in a play.
    return manager ? dynamic_cast<game::GameScene*>(manager->CurrentScene()) : nullptr;
}

game::PlayableCharacter* StagePlay::Player() const {
    auto* stage = game::StageManager::Instance();
    return stage ? stage->PlayableCharacter() : nullptr;
}

std::string StagePlay::SceneName() const {
    auto* manager = game::GameSceneManager::Instance();
    return manager && manager->CurrentScene() ? manager->CurrentScene()->Name() : std::string();
}

bool StagePlay::Shown(const std::string& viewName) const {
    game::UIView* view = View<game::UIView>(viewName);
    return view && view->IsShow();
}

std::vector<Toast> StagePlay::Toasts() const {
    std::vector<Toast> toasts;
    auto* view = View<game::ToastView>("ToastView");
    if (!view) return toasts;
    for (const auto& slot : view->textList) {
        game::UIToast* toast = slot.uiToast.Get();
        game::UIText* text = toast ? toast->uiText.Get() : nullptr;
        // A slot can be inactive or have lost its toast or text object; such slots are left out
        // rather than returned as empty toasts.
        if (slot.active && text) toasts.push_back({text->text, text->color});
    }
    return toasts;
}

bool StagePlay::Tap(const std::string& objectName) { return t.TapObject(objectName); }

void StagePlay::DropObstacleAhead() {
    game::PlayableCharacter* player = Player();
    if (!player) return;
    // The counter gives every crate of a test its own name: Crate1, Crate2 and so on.
    engine::GameObject* crate = t.Create("Crate" + std::to_string(++obstaclesDropped));
    crate->tag = "Obstacle";
    // The 1 m box is centred 0.6 m ahead and 0.5 m up. For a player moving along an axis it begins
    // 0.1 m in front and reaches from the player's own height to 1 m above it.
    crate->GetTransform().SetPosition(player->GetTransform().Position() + player->GetMoveDir() * 0.6f + glm::vec3(0, 0.5f, 0));
    auto* box = crate->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(1.0f);
}

}  // namespace test
