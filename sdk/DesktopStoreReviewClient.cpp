// The desktop store review stand-in.
#include "sdk/DesktopStoreReviewClient.h"

#include "engine/core/Log.h"

namespace sdk {

// Answers both review requests with operations already finished when returned, so a caller polling
// them finds them done at the first look. Only the information request can fail, by the configured
// code.
std::shared_ptr<const AsyncOperation<ReviewInfo>> DesktopStoreReviewClient::RequestReviewInfo() {
    auto operation = std::make_shared<AsyncOperation<ReviewInfo>>();
    if (options.requestErrorCode != 0) {
        operation->Fail(options.requestErrorCode);
    } else {
        operation->Complete(ReviewInfo{"desktop"});
    }
    return operation;
}

std::shared_ptr<const AsyncOperation<ReviewLaunch>> DesktopStoreReviewClient::LaunchReview(const ReviewInfo&) {
    engine::Log::Info("Store review requested");
    // The hook runs before the caller receives the finished operation.
    if (options.OnLaunch) options.OnLaunch();
    auto operation = std::make_shared<AsyncOperation<ReviewLaunch>>();
    operation->Complete(ReviewLaunch{});
    return operation;
}

}  // namespace sdk
