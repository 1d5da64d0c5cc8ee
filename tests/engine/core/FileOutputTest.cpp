// Whole-file output: the file is complete or not there, the old one survives a failed write,
// no temporary file is left behind, and a failure says which file and why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileOutput.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Binary mode compares the bytes as they are on disk. A file that can't be opened reads as an
// empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts every entry directly in the folder, subfolders and hidden files included, so a leftover
// temporary file shows up whatever its name.
int FilesIn(const fs::path& dir) { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }

TEST(FileOutput, WritesTheWholeFileWithTheUsualPermissions) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "out.txt";
    std::string error;
    // The stream is a temporary that closes at the end of this statement, so the old content is on
    // disk before it is replaced.
    std::ofstream(file) << "old";
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string(100000, 'n'), error)) << error;
    EXPECT_EQ(Read(file), std::string(100000, 'n'));
    EXPECT_EQ(FilesIn(dir.Path()), 1);
    // The umask can only be read by setting it, so it is put back at once; it belongs to the whole
    // process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // With a umask of 022, for example, the mode must be 0644. Temporary files are often created
    // as 0600, and a rename would keep that.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(FileOutput, AFailedWriteNamesTheFileAndTheReasonAndLeavesTheOldFile) {
    test::TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {dir.Path() / "missing" / "out.png", "No such file or directory"},
        {dir.Path() / "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(c.file, "bytes", error)) << c.file;
        // The message must name the file the caller asked for, not a temporary one, followed by
        // the system's reason.
        EXPECT_EQ(error, "cannot write " + c.file.string() + ": " + c.reason);
    }
    EXPECT_EQ(FilesIn(dir.Path()), 1);  // the folder alone: no temporary file is left
}

TEST(FileOutput, OnAFullDiskNothingHalfWrittenIsLeft) {
    std::string why;
    auto disk = test::FullDisk::Mount(why);
    // Where such a disk can't be mounted, the test is skipped with the reason instead of failing.
    if (!disk) GTEST_SKIP() << why;
    const fs::path file = disk->Path() / "shot.png";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "the old picture", error)) << error;
    // The disk is filled only after the old picture is in place, so the second write is the one
    // that runs out of space.
    disk->Fill();
    EXPECT_FALSE(engine::WriteFileAtomically(file, std::string(300000, 'p'), error));
    EXPECT_EQ(error, "cannot write " + file.string() + ": No space left on device");
    EXPECT_EQ(Read(file), "the old picture");
    EXPECT_EQ(FilesIn(disk->Path()), 2);  // the picture and the filler
}

}  // namespace
