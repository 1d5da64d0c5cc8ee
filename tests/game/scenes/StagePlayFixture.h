// Plays stages through the real boot scene, the real stage scenes and the real screens:
// progress written beforehand through the game's own save code, analytics and the store review
// recorded, a stage started as the title's play button starts it, and taps at the centres of
// named UI objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/animation/PlayableDirector.h"
#include "engine/testing/TestWorld.h"
#include "game/characters/PlayableCharacter.h"
#include "game/core/StageData.h"
#include "game/scenes/GameScene.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIViewManager.h"
#include "sdk/AnalyticsSdk.h"
#include "tests/support/TestFiles.h"

namespace test {

struct RecordedAnalytics : sdk::AnalyticsSdk {
    struct Event {
        sdk::ProgressionStatus status;
        std::string name;
        std::optional<int32_t> score;
    };
    std::vector<Event> events;
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void RequestTrackingAuthorization(std::function<void(sdk::TrackingAuthorization)> OnAnswer) override {
        OnAnswer(sdk::TrackingAuthorization::Authorized);
    }
    void AddProgressionEvent(sdk::ProgressionStatus status, std::string_view name, std::optional<int32_t> score) override {
        events.push_back({status, std::string(name), score});
    }
    int Count(sdk::ProgressionStatus status) const;
};

struct Toast {
    std::string text;
    glm::vec4 color{0.0f};
    bool operator==(const Toast&) const = default;
};
void PrintTo(const Toast& toast, std::ostream* os);

// The director of a timeline key of the loaded stage, or null.
const engine::PlayableDirector* Director(const std::string& key);

class StagePlay : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Progress as a player who has cleared stages 1 ... current-1, with stage `current` current,
    // and (when given) the tutorial groups finished, written to the save files before the boot.
    void WriteProgress(int current, const std::vector<std::string>& finishedTutorials);
    // Loads the boot scene and plays until the title has faded in.
    void Boot();
    // Asks for a play of the stage as the title's play button does; plays until its entry has
    // ended (the scene is ready). Null when it never got there.
    game::GameScene* Enter(std::shared_ptr<game::StageData> data);
    game::GameScene* Enter(int stageId);
    // Plays until the intro's start action has started the clock.
    void UntilPlayStarts(float maxSeconds = 10.0f);
    // Boots, enters the stage and plays until its clock runs: the play's state, or null.
    std::shared_ptr<game::StageData> PlayStage(int stageId);

    game::GameScene* Scene() const;
    game::PlayableCharacter* Player() const;
    std::string SceneName() const;
    template <typename T>
    T* View(const std::string& name) const {
        return game::UIViewManager::Instance().GetView<T>(name);
    }
    bool Shown(const std::string& viewName) const;
    // Every toast on screen, in slot order.
    std::vector<Toast> Toasts() const;
    // A crate (an "Obstacle" trigger) put a step ahead of the player, where it walks into it
    // as into any obstacle of a stage.
    void DropObstacleAhead();
    // A tap at the centre of the first active UI object of that name; false when there is none.
    bool Tap(const std::string& objectName);
    static std::string Text(const engine::Handle<game::UIText>& text) { return text.Get() ? text->text : "<none>"; }
    // Steps frame by frame until the predicate holds or the time is up; whether it held.
    template <typename Pred>
    bool StepUntil(Pred pred, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 30.0f) + 1; ++i) {
            if (pred()) return true;
            t.Step();
        }
        return pred();
    }

    engine::testing::TestWorld t;
    SaveSandbox sandbox;
    std::shared_ptr<RecordedAnalytics> analytics = std::make_shared<RecordedAnalytics>();
    int reviewRequests = 0;
    int obstaclesDropped = 0;
};

}  // namespace test
