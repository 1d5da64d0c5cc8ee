// Analytics start-up and events; the store review request.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
#include "sdk/AsyncOperation.h"

using engine::testing::TestWorld;

namespace {
struct FakeAnalytics : sdk::AnalyticsSdk {
    struct Event {
        sdk::ProgressionStatus status;
        std::string name;
        std::optional<int32_t> score;
    };
    int initializes = 0;
    int authorizationRequests = 0;
    // The callback is kept instead of called, so a test decides when the player answers. A newer
    // request replaces an older one.
    std::function<void(sdk::TrackingAuthorization)> pendingAnswer;
    std::vector<Event> events;
    void Initialize() override { ++initializes; }
    // The state follows from the counter, so setting the counter back to 0 also makes the SDK look
    // unstarted.
    bool IsInitialized() const override { return initializes > 0; }
    void RequestTrackingAuthorization(std::function<void(sdk::TrackingAuthorization)> OnAnswer) override {
        ++authorizationRequests;
        pendingAnswer = std::move(OnAnswer);
    }
    void AddProgressionEvent(sdk::ProgressionStatus status, std::string_view name, std::optional<int32_t> score) override {
        // The name arrives as a view that may not outlive the call, so the event stores its own
        // copy.
        events.push_back({status, std::string(name), score});
    }
};

class Analytics : public ::testing::Test {
protected:
    void SetUp() override { game::GameAnalyticsManager::ReplaceSdk(fake); }
    // The SDK and the iOS flag are static and would leak into later tests, so both are put back.
    void TearDown() override {
        game::GameAnalyticsManager::ReplaceSdk(nullptr);
        game::GameAnalyticsManager::SetRunningOnIos(false);
    }
    std::shared_ptr<FakeAnalytics> fake = std::make_shared<FakeAnalytics>();
    // The world must be declared before the manager, whose initialiser creates an object in it.
    TestWorld t;
    game::GameAnalyticsManager* manager = t.Create("Analytics")->AddComponent<game::GameAnalyticsManager>();
};
}  // namespace

TEST_F(Analytics, OffIosTheSdkStartsAtOnceWithoutAskingForTracking) {
    manager->Init();
    EXPECT_EQ(fake->initializes, 1);
    EXPECT_EQ(fake->authorizationRequests, 0);
}

TEST_F(Analytics, OnIosEveryAnswerStartsTheSdk) {
    game::GameAnalyticsManager::SetRunningOnIos(true);
    for (auto answer : {sdk::TrackingAuthorization::NotDetermined, sdk::TrackingAuthorization::Restricted,
                        sdk::TrackingAuthorization::Denied, sdk::TrackingAuthorization::Authorized}) {
        // Each round begins with an SDK that looks unstarted, so each answer is tested on its own.
        fake->initializes = 0;
        manager->Init();
        // Start-up must wait for the answer, whatever it turns out to be.
        EXPECT_EQ(fake->initializes, 0);
        fake->pendingAnswer(answer);
        EXPECT_EQ(fake->initializes, 1);
    }
}

TEST_F(Analytics, StartCarriesNoScoreAndCompleteAndFailCarryTheTurnCount) {
    manager->StartStage("First Steps");
    manager->CompleteStage("First Steps", 7);
    // A turn count of 0 is still a score. It must arrive as an optional holding 0, not as an empty
    // one like that of a start event.
    manager->FailStage("Coin Rush", 0);
    ASSERT_EQ(fake->events.size(), 3u);
    EXPECT_EQ(fake->events[0].status, sdk::ProgressionStatus::Start);
    EXPECT_FALSE(fake->events[0].score.has_value());
    EXPECT_EQ(fake->events[1].status, sdk::ProgressionStatus::Complete);
    EXPECT_EQ(fake->events[1].score, 7);
    EXPECT_EQ(fake->events[2].status, sdk::ProgressionStatus::Fail);
    EXPECT_EQ(fake->events[2].name, "Coin Rush");
    EXPECT_EQ(fake->events[2].score, 0);
}

namespace {
struct FakeReview : sdk::StoreReviewClient {
    int errorCode = 0;
    // The counter belongs to the test and is shared by all clients, so it sums launches over
    // requests. It must be set before LaunchReview is called.
    int* launches = nullptr;
    // The operation stays pending until the test completes or fails it, which lets a request wait
    // across frames.
    std::shared_ptr<sdk::AsyncOperation<sdk::ReviewInfo>> info = std::make_shared<sdk::AsyncOperation<sdk::ReviewInfo>>();
    std::shared_ptr<const sdk::AsyncOperation<sdk::ReviewInfo>> RequestReviewInfo() override { return info; }
    std::shared_ptr<const sdk::AsyncOperation<sdk::ReviewLaunch>> LaunchReview(const sdk::ReviewInfo&) override {
        ++*launches;
        auto op = std::make_shared<sdk::AsyncOperation<sdk::ReviewLaunch>>();
        // The launch is already complete when it is returned, so only the information request can
        // hold things up.
        op->Complete({});
        return op;
    }
};
}  // namespace

TEST(PlatformReview, LaunchesAfterTheInformationArrivesAndStopsOnAnError) {
    TestWorld t;
    int launches = 0;
    // These pointers do not own the clients. They are taken before the factory hands ownership
    // over, so that the test can still finish each request.
    std::vector<FakeReview*> clients;
    game::PlatformReviewManager::SetClientFactory([&] {
        auto client = std::make_unique<FakeReview>();
        client->launches = &launches;
        clients.push_back(client.get());
        return client;
    });
    auto* review = t.Create("Review")->AddComponent<game::PlatformReviewManager>();
    review->ShowReview();
    review->ShowReview();  // two requests run side by side
    // One step lets both requests run up to their wait. Neither may launch before its information
    // has arrived.
    t.Step();
    EXPECT_EQ(launches, 0);
    clients[0]->info->Complete({"token"});
    // The second request fails while the first succeeds, so a count of 1 shows that the error
    // stopped only its own request.
    clients[1]->info->Fail(3);
    t.Step();
    EXPECT_EQ(launches, 1);

    review->ShowReview();
    t.world.Destroy(&review->GetGameObject());  // the request ends with its component
    clients[2]->info->Complete({"token"});
    // Had the request outlived its component, these steps would raise the count to 2.
    t.Step(2);
    EXPECT_EQ(launches, 1);
    // The factory captures local variables by reference, so it must be removed before they go out
    // of scope.
    game::PlatformReviewManager::SetClientFactory({});
}
