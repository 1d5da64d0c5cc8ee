// Desktop analytics and store review stand-ins.
#include "sdk/DesktopAnalyticsSdk.h"
#include "sdk/DesktopFilesDirectory.h"
#include "sdk/DesktopStoreReviewClient.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using sdk::ProgressionStatus;

// Runs the desktop analytics and store review clients and checks what they leave behind. The
// analytics tests send progression events and then mostly read analytics.jsonl back from disk, so
// they judge the bytes in the file and not the client's own state. Failures are made with real
// files: a plain file where a directory is expected, a half-written last line, a small disk filled
// to the end. Lost events are counted by the warnings in a LogCapture, which is made before the
// events it has to count. The review test needs no files and expects operations that are already
// done when they are returned.
TEST(DesktopAnalyticsSdk, AppendsOneJsonLinePerEventWithScoreOnlyWhenGiven) {
    test::TempDir temp;
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(temp.Path()));
    analytics.Initialize();
    analytics.AddProgressionEvent(ProgressionStatus::Start, "First Steps");
    analytics.AddProgressionEvent(ProgressionStatus::Complete, "First Steps", 4);
    // A score of 0 is still a given score and must appear as "score":0, while the Start event,
    // sent without one, must have no such key.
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
    // A plain file stands where the files directory should be, so nothing can be created beneath
    // it, whatever rights the user running the test has.
    test::WriteBytes(temp.Path() / "file", {});
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(temp.Path() / "file"),
                                       sdk::TrackingAuthorization::Denied);
    // Starts from a value other than the expected one, so the check also fails if the callback is
    // never run. The answer is read right after the call, so the callback has to run before
    // RequestTrackingAuthorization returns.
    sdk::TrackingAuthorization answer = sdk::TrackingAuthorization::NotDetermined;
    analytics.RequestTrackingAuthorization([&](sdk::TrackingAuthorization a) { answer = a; });
    EXPECT_EQ(answer, sdk::TrackingAuthorization::Denied);
    engine::LogCapture capture;
    EXPECT_NO_THROW(analytics.AddProgressionEvent(ProgressionStatus::Start, "First Steps"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DesktopAnalyticsSdk, ALineTornByACrashIsCutBeforeTheNextEvent) {
    test::TempDir temp;
    // One whole line, then a second one cut off inside a key and without its newline. The
    // temporary stream closes at the end of this statement, so the bytes are in the file before
    // the client writes to it.
    std::ofstream(temp.Path() / "analytics.jsonl") << "{\"status\":1,\"name\":\"A\"}\n{\"status\":2,\"na";
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(temp.Path()));
    analytics.AddProgressionEvent(ProgressionStatus::Fail, "B");
    EXPECT_EQ(ReadText(temp.Path() / "analytics.jsonl"), "{\"status\":1,\"name\":\"A\"}\n{\"status\":3,\"name\":\"B\"}\n");
}

TEST(DesktopAnalyticsSdk, OnAFullDiskALineIsWrittenWholeOrNotAtAll) {
    std::string why;
    auto disk = test::FullDisk::Mount(why);
    if (!disk) GTEST_SKIP() << why;
    sdk::DesktopAnalyticsSdk analytics(std::make_shared<sdk::DesktopFilesDirectory>(disk->Path()));
    // Sent while there is still room, so the file holds one whole line before the disk fills. This
    // is the 1 in the count at the end.
    analytics.AddProgressionEvent(ProgressionStatus::Start, "First Steps");
    disk->Fill();
    // Events long enough that one of them meets the end of the disk half-way.
    engine::LogCapture capture;
    // Each line comes to 1533 bytes. With 4096-byte pages the 34-byte first event leaves 4062
    // bytes in the file's own page: two lines fit and the third meets the end part-way.
    const std::string name(1500, 'n');
    for (int i = 0; i < 8; ++i) analytics.AddProgressionEvent(ProgressionStatus::Complete, name, i);
    // Each dropped event is taken to give one warning. With 6 warnings the file must hold 1 + 8 -
    // 6 = 3 lines.
    const int dropped = capture.Count(engine::LogLevel::Warning);
    // If nothing was dropped, the disk never ran out and the checks below would show nothing about
    // a full one.
    EXPECT_GE(dropped, 1);
    const std::string text = ReadText(disk->Path() / "analytics.jsonl");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_NO_THROW((void)engine::Json::parse(line)) << line;
    EXPECT_EQ(count, 1 + 8 - dropped);  // the first event and every one not dropped, each whole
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

    // A failed request is still done: callers tell failure by the error code and the missing
    // result. The launch callback can stay empty because this client never launches a review.
    sdk::DesktopStoreReviewClient failing({-100, {}});
    const auto failed = failing.RequestReviewInfo();
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->ErrorCode(), -100);
    EXPECT_FALSE(failed->Result().has_value());
}

}  // namespace
