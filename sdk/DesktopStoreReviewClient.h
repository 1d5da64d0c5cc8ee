// Desktop store review: both operations end at once; tests can make the information
// request fail with an error code and watch the launches.
#pragma once

#include "sdk/StoreReviewClient.h"

#include <functional>
#include <utility>

namespace sdk {

class DesktopStoreReviewClient final : public StoreReviewClient {
public:
    struct Options {
        int requestErrorCode = 0;       // non-zero: RequestReviewInfo fails with it
        std::function<void()> OnLaunch;  // runs at every launch
    };

    DesktopStoreReviewClient() = default;
    explicit DesktopStoreReviewClient(Options options) : options(std::move(options)) {}

    std::shared_ptr<const AsyncOperation<ReviewInfo>> RequestReviewInfo() override;
    // Logs "Store review requested" (info).
    std::shared_ptr<const AsyncOperation<ReviewLaunch>> LaunchReview(const ReviewInfo& info) override;

private:
    Options options;
};

}  // namespace sdk
