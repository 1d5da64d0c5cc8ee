// A client of the store's in-app review service: request the review information, then
// launch the review prompt with it. Whether a prompt appears is the store's decision.
#pragma once

#include "sdk/AsyncOperation.h"

#include <memory>
#include <string>

namespace sdk {

struct ReviewInfo {
    std::string token;  // opaque to the game
};

struct ReviewLaunch {};

class StoreReviewClient {
public:
    virtual ~StoreReviewClient() = default;

    // Ends with the information or with a non-zero error code.
    virtual std::shared_ptr<const AsyncOperation<ReviewInfo>> RequestReviewInfo() = 0;
    virtual std::shared_ptr<const AsyncOperation<ReviewLaunch>> LaunchReview(const ReviewInfo& info) = 0;
};

}  // namespace sdk
