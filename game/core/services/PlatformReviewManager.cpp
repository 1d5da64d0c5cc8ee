// The review request: information first, then the launch; an error ends it silently.
#include "game/core/services/PlatformReviewManager.h"

#include "sdk/DesktopStoreReviewClient.h"

namespace game {

namespace {
// Shows the store's review prompt through a routine on this component, which gets a client from
// the replaceable factory, waits for the review information and passes it to the launch.
PlatformReviewManager::ClientFactory& Factory() {
    static PlatformReviewManager::ClientFactory factory;
    return factory;
}
}  // namespace

void PlatformReviewManager::SetClientFactory(ClientFactory factory) { Factory() = std::move(factory); }

void PlatformReviewManager::ShowReview() { StartRoutine(ShowReviewCoroutineAndroid()); }

engine::Routine PlatformReviewManager::ShowReviewCoroutineAndroid() {
    // The client is a local of the coroutine, so it stays alive in the frame across both waits and
    // goes when the routine ends.
    std::unique_ptr<sdk::StoreReviewClient> client =
        Factory() ? Factory()() : std::make_unique<sdk::DesktopStoreReviewClient>(sdk::DesktopStoreReviewClient::Options{});
    auto request = client->RequestReviewInfo();
    co_await engine::WaitUntil([request] { return request->IsDone(); });
    if (request->ErrorCode() != 0 || !request->Result()) co_return;
    auto launch = client->LaunchReview(*request->Result());
    co_await engine::WaitUntil([launch] { return launch->IsDone(); });
}

}  // namespace game
