// Files written through a temporary file and a rename: the reason of every failure, and the check
// commands make before they spend minutes on the camera.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/AtomicFileWriter.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

struct PlaceCase {
    const char* what;
    std::string name;  // inside the temporary folder
    const char* reason;
};

class UnwritablePlace : public ::testing::TestWithParam<PlaceCase> {
  protected:
    void SetUp() override {
        test::WriteBytes(folder_.path() + "/file", "old");
        fs::create_directory(folder_.path() + "/folder");
        fs::create_symlink("/dev/null", folder_.path() + "/device");
    }
    std::string Path() const { return folder_.path() + "/" + GetParam().name; }

    test::TempFolder folder_;
};

TEST_P(UnwritablePlace, WriteAndCheckFailWithTheSystemsReason) {
    std::string written, checked;
    EXPECT_FALSE(WriteFileAtomically(Path(), "new", &written));
    EXPECT_FALSE(CheckWritable(Path(), &checked));
    EXPECT_EQ(written, GetParam().reason) << GetParam().what;
    EXPECT_EQ(checked, GetParam().reason) << GetParam().what;
    EXPECT_EQ(test::ReadBytes(folder_.path() + "/file"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 3)
        << "temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritablePlace,
    ::testing::Values(PlaceCase{"missing folder", "none/a.cam", "No such file or directory"},
                      PlaceCase{"a file as folder", "file/a.cam", "Not a directory"},
                      PlaceCase{"a folder as file", "folder", "Is a directory"},
                      PlaceCase{"a device", "device", "not a regular file"},
                      PlaceCase{"no name", "", "Is a directory"}));

TEST(AtomicFile, CheckLeavesNothingBehindAndWriteReplaces) {
    test::TempFolder folder;
    const std::string path = folder.path() + "/a.cam";
    std::string reason;
    EXPECT_TRUE(CheckWritable(path, &reason)) << reason;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_TRUE(WriteFileAtomically(path, "one\r\n", &reason)) << reason;
    EXPECT_TRUE(WriteFileAtomically(path, "two\r\n", &reason)) << reason;
    EXPECT_EQ(test::ReadBytes(path), "two\r\n");
    EXPECT_TRUE(reason.empty());
}

// A full disk, stood for by a file-size limit: the write fails part-way with the reason, and
// the previous file stays.
TEST(AtomicFile, WriteThatRunsOutOfRoomSaysSo) {
    test::TempFolder folder;
    const std::string path = folder.path() + "/a.cam";
    test::WriteBytes(path, "previous");
    std::string reason;
    bool written = false;
    {
        cam::test::FileSizeLimit full(10);
        written = WriteFileAtomically(path, std::string(100, 'x'), &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(test::ReadBytes(path), "previous");
}

// Permissions count for everyone but root; as root the check runs as "nobody" in a child.
TEST(AtomicFile, FolderWithoutWritePermissionIsRefused) {
    test::TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const std::string path = folder.path() + "/a.cam";
    std::string reason;
    if (geteuid() != 0) {
        EXPECT_FALSE(CheckWritable(path, &reason));
        EXPECT_EQ(reason, "Permission denied");
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        std::string why;
        const bool refused = !CheckWritable(path, &why) && why == "Permission denied" &&
                             !WriteFileAtomically(path, "x", &why);
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody, 1: not refused";
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace cam
