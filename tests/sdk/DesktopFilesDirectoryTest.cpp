// Where the desktop files directory is found, and that failures reach the caller.
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using sdk::DesktopFilesDirectory;

// Looks for the files directory under temporary paths with a fake environment, so the result
// doesn't depend on the user's real variables. Each case gives the directory object an override
// path and a lookup function; GetPath then chooses the path and creates it, or throws.
DesktopFilesDirectory::Environment FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        // Null means unset, which differs from set but empty. The pointer refers to the map held
        // by the lambda, so it is valid only as long as that copy.
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(DesktopFilesDirectory, FindsAndCreatesTheDirectory) {
    test::TempDir temp;
    const std::string root = temp.Path().string();
    struct Case { const char* name; fs::path overrideDir; std::map<std::string, std::string> env; fs::path expected; };
    // The override is used as it is, while the other bases get "railwalk" appended. An empty or
    // relative XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"override wins", temp.Path() / "data", {{"XDG_DATA_HOME", root + "/xdg"}}, temp.Path() / "data"},
        {"XDG_DATA_HOME", {}, {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root}}, temp.Path() / "xdg/railwalk"},
        {"empty XDG_DATA_HOME", {}, {{"XDG_DATA_HOME", ""}, {"HOME", root}}, temp.Path() / ".local/share/railwalk"},
        {"relative XDG_DATA_HOME", {}, {{"XDG_DATA_HOME", "rel"}, {"HOME", root + "/h"}},
         temp.Path() / "h/.local/share/railwalk"},
    };
    for (const Case& c : cases) {
        DesktopFilesDirectory directory(c.overrideDir, FakeEnvironment(c.env));
        EXPECT_EQ(directory.GetPath(), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST(DesktopFilesDirectory, FailureReachesTheCaller) {
    test::TempDir temp;
    // An ordinary file to stand in the way, once as the parent of the wanted directory and once in
    // its place.
    test::WriteBytes(temp.Path() / "file", {});
    // Construction must succeed even with nothing to go on; the error comes from GetPath.
    DesktopFilesDirectory noHome({}, FakeEnvironment({}));
    EXPECT_THROW(noHome.GetPath(), sdk::FilesDirectoryError);
    DesktopFilesDirectory underAFile(temp.Path() / "file" / "data", FakeEnvironment({}));
    EXPECT_THROW(underAFile.GetPath(), sdk::FilesDirectoryError);
    DesktopFilesDirectory isAFile(temp.Path() / "file", FakeEnvironment({}));
    EXPECT_THROW(isAFile.GetPath(), sdk::FilesDirectoryError);
}

}  // namespace
