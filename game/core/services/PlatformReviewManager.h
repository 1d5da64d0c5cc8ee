// PlatformReviewManager: asks the store's in-app review service for its review prompt.
#pragma once

#include <functional>
#include <memory>

#include "engine/routine/Routine.h"
#include "game/core/SingletonComponent.h"
#include "sdk/StoreReviewClient.h"

namespace game {

class PlatformReviewManager : public SingletonComponent<PlatformReviewManager> {
public:
    // Starts an independent request tied to this component (it ends when the component goes).
    void ShowReview();

    using ClientFactory = std::function<std::unique_ptr<sdk::StoreReviewClient>()>;
    // How review clients are made; the desktop stand-in unless replaced (tests).
    static void SetClientFactory(ClientFactory factory);

private:
    engine::Routine ShowReviewCoroutineAndroid();
};

}  // namespace game
