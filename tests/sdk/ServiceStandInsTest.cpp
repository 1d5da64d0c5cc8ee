// Desktop analytics and store review stand-ins.
#include "sdk/DesktopAnalyticsSdk.h"
#include "sdk/DesktopFilesDirectory.h"
#include "sdk/DesktopStoreReviewClient.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using sdk::ProgressionStatus;

TEST(DesktopAnalyticsSdk, AppendsOneJsonLinePerEventWithScoreOnlyWhenGiven) {
    test::TempDir temp;
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(temp.Path()));
    analytics.Initialize();
    analytics.AddProgressionEvent(ProgressionStatus::Start, "First Steps");
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "First Steps", 4);
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "Coin Rush", 0);
    std::ifstream in(temp.Path() / "analytics.jsonl");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"status":1,"name":"First Steps"})",
                                               R"({"status":2,"name":"First Steps","score":4})",
                                               R"({"status":3,"name":"Coin Rush","score":0})"}));
}

TEST(DesktopAnalyticsSdk, UnwritableDirectoryDropsTheEventWithAWarning) {
    test::TempDir temp;
    test::WriteBytes(temp.Path() / "file", {});
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(temp.Path() / "file"),
                                       sdk::TrackingAuthorization::Denied);
    sdk::TrackingAuthorization answer = sdk::TrackingAuthorization::NotDetermined;
    analytics.RequestTrackingAuthorization([&](sdk::TrackingAuthorization a) { answer = a; });
    EXPECT_EQ(answer, sdk::TrackingAuthorization::Denied);
    engine::LogCapture capture;
    EXPECT_NO_THROW(analytics.AddProgressionEvent(ProgressionStatus::Start, "First Steps"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

TEST(DesktopStoreReviewClient, CompletesOrFailsWithTheGivenErrorCode) {
    int launches = 0;
    sdk::DesktopStoreReviewClient ok({0, [&] { ++launches; }});
    const auto info = ok.RequestReviewInfo();
    ASSERT_TRUE(info->IsDone());
    EXPECT_EQ(info->ErrorCode(), 0);
    ASSERT_TRUE(info->Result().has_value());
    EXPECT_TRUE(ok.LaunchReview(*info->Result())->IsDone());
    EXPECT_EQ(launches, 1);

    sdk::DesktopStoreReviewClient failing({-100, {}});
    const auto failed = failing.RequestReviewInfo();
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->ErrorCode(), -100);
    EXPECT_FALSE(failed->Result().has_value());
}

}  // namespace
