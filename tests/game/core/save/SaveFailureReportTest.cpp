// A save that fails is said on stderr whatever the log says, once per record and reason; the
// reason of a full disk or a refused directory comes with the failure.
#include "engine/core/Log.h"
#include "game/core/data/GamePlayerData.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveFailureReport.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/save/SaveFile.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

namespace {

using game::Save::SaveError;
using game::Save::SaveFailureReport;
using game::Utils::SaveFile;

// Fails every write at its first step with the given system error.
void FailWritesWith(int code) {
    SaveFile::SetFaultHook([code](SaveFile::WritePoint) { throw std::system_error(code, std::generic_category(), "cannot write"); });
}

SaveError FailedSave() {
    game::GamePlayerData player;
    try {
        player.Save();
    } catch (const SaveError& e) {
        return e;
    }
    ADD_FAILURE() << "the save did not fail";
    return SaveError("none");
}

TEST(SaveFailureReport, IsSaidOnStderrOncePerRecordAndReason) {
    test::SaveSandbox sandbox;
    SaveFailureReport::Reset();
    const bool logged = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);  // as in a normal run
    engine::LogCapture log;
    struct Case {
        const char* what;
        int code;
        bool said;
    };
    const Case cases[] = {
        {"the progress", ENOSPC, true},  {"the progress", ENOSPC, false}, {"the progress", EROFS, true},
        {"the progress", ENOSPC, false}, {"the finished tutorial", ENOSPC, true},
    };
    for (const Case& c : cases) {
        FailWritesWith(c.code);
        const SaveError failure = FailedSave();
        EXPECT_EQ(failure.Code(), std::error_code(c.code, std::generic_category()));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SaveFailureReport::Report(c.what, failure), c.said) << c.what << " " << c.code;
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.said) {
            EXPECT_EQ(said.rfind(std::string("railwalk: ") + c.what + " could not be saved: cannot write: ", 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        } else {
            EXPECT_EQ(said, "");
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);  // the log has every one
    engine::Log::SetEnabled(logged);
    SaveFailureReport::Reset();
}

TEST(SaveFailureReport, AFullDiskComesWithItsReason) {
    std::string why;
    auto disk = test::FullDisk::Mount(why);
    if (!disk) GTEST_SKIP() << why;
    test::SaveSandbox sandbox;
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(disk->Path()));
    game::GamePlayerData player;  // creates the empty file while there is room
    disk->Fill();
    player.Progress(2);
    try {
        player.Save();
        FAIL() << "a save onto a full disk succeeded";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.Code(), std::error_code(ENOSPC, std::generic_category())) << e.what();
    }
    EXPECT_EQ(game::GamePlayerData().GetCurrentMasterStageId(), 1);  // the old (empty) file is still there
}

}  // namespace
