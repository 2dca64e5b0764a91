// Files written through a temporary file and a rename: the reason of every failure, and the check
// commands make before they spend minutes on the camera.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/AtomicFileWriter.h"
#include "support/AsNobody.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

// One path at which a write must fail. The reason is compared as whole text for both functions, so
// they must word the failure alike.
struct PlaceCase {
    const char* what;
    std::string name;  // inside the temporary folder
    const char* reason;
};

// Every case gets a folder of its own with three entries: a file, a folder and a link to a device.
// The test counts them, so an entry added in SetUp changes the number expected there.
class UnwritablePlace : public ::testing::TestWithParam<PlaceCase> {
  protected:
    void SetUp() override {
        test::WriteBytes(folder_.path() + "/file", "old");
        fs::create_directory(folder_.path() + "/folder");
        // A link to /dev/null gives a name that opens as a character device without the root
        // rights mknod needs.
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
    // The iterator does not descend, so 3 is file, folder and device; a temporary file left beside
    // them would make it 4.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 3)
        << "temporary file left behind";
}

// An empty name leaves the path ending in a slash, which names the temporary folder itself, hence
// the same reason as for a folder. The device's reason is not an errno text like the other four.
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
    // Looking at the whole folder also catches a probe file left under a name other than a.cam.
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
        // The guard lives only inside this block, so the limit covers the one write: 100 bytes
        // against 10. The 8 bytes of old content went in before it.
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
    // No class of user gets the write bit. Read and search stay, for the owner and for others, so
    // the path still resolves and the refusal comes from the missing right to create a file.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const std::string path = folder.path() + "/a.cam";
    std::string reason;
    if (!test::RunningAsRoot()) {
        EXPECT_FALSE(CheckWritable(path, &reason));
        EXPECT_EQ(reason, "Permission denied");
        return;
    }
    // The child hands back only a number, so the checks are folded into one result; EXPECT
    // failures inside it would stay in the child's copy of the test state.
    const int result = test::RunAsNobody([&path] {
        std::string why;
        const bool refused = !CheckWritable(path, &why) && why == "Permission denied" &&
                             !WriteFileAtomically(path, "x", &why);
        return refused ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << "-1: could not become nobody, 1: not refused";
    EXPECT_FALSE(fs::exists(path));
}

struct OwnerCase {
    const char* what;
    fs::perms folder;
    uid_t owner;  // of the existing file
    fs::perms file;
    const char* reason;  // "" when the user may replace the file
};

class ExistingFile : public ::testing::TestWithParam<OwnerCase> {};

// A user replaces only a file they may write: never a read-only file (its replacement would take
// its place with the user as owner), nor in a sticky folder another user's file (rename() would
// refuse it only at the very end).
TEST_P(ExistingFile, UserReplacesOnlyWhatTheyMayWrite) {
    if (!test::RunningAsRoot()) GTEST_SKIP() << "needs root to try the file as another user";
    const OwnerCase& c = GetParam();
    test::TempFolder folder;
    const std::string path = folder.path() + "/a.cam";
    test::WriteBytes(path, "old");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    fs::permissions(path, c.file);
    fs::permissions(folder.path(), c.folder);
    const std::string expected = c.reason;
    const int result = test::RunAsNobody([&] {
        std::string checked, written;
        const bool mayCheck = CheckWritable(path, &checked);
        const bool wrote = WriteFileAtomically(path, "new", &written);
        // Check and write must agree: both succeed, or both refuse with the expected text. A check
        // that passes before a write that fails gives 1.
        const bool asExpected =
            expected.empty() ? mayCheck && wrote
                             : !mayCheck && !wrote && checked == expected && written == expected;
        return asExpected ? 0 : 1;
    });
    EXPECT_EQ(result, 0) << c.what << " (-1: could not become nobody, 1: other outcome)";
    EXPECT_EQ(test::ReadBytes(path), expected.empty() ? "new" : "old") << c.what;
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Ownership is compared only after a refusal: a replacement belongs to whoever wrote it, so in
    // the last case the owner goes from root to nobody.
    if (!expected.empty()) {
        EXPECT_EQ(st.st_uid, c.owner) << c.what << ": the owner changed";
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << c.what << ": temporary file left behind";
}

constexpr auto kShared = fs::perms::all;
// In a sticky folder only the file's owner, the folder's owner or root may rename over an entry.
// Root makes the folder here, so for nobody the file's owner decides.
constexpr auto kSticky = fs::perms::all | fs::perms::sticky_bit;
constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kEveryone =
    kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr auto kOwnerWrites = kReadOnly | fs::perms::owner_write;

// Each refusal has one cause: 0444 in a folder that would allow the rename, then 0666 in a sticky
// folder. The last two cases remove the sticky obstacle, once through the file's owner and once
// through the folder's mode.
INSTANTIATE_TEST_SUITE_P(Owners, ExistingFile,
                         ::testing::Values(OwnerCase{"root's read-only file in a shared folder",
                                                     kShared, 0, kReadOnly, "Permission denied"},
                                           OwnerCase{"root's writable file in a sticky folder",
                                                     kSticky, 0, kEveryone,
                                                     "Operation not permitted"},
                                           OwnerCase{"the user's own file in a sticky folder",
                                                     kSticky, test::kNobody, kOwnerWrites, ""},
                                           OwnerCase{"root's writable file in a shared folder",
                                                     kShared, 0, kEveryone, ""}));

}  // namespace
}  // namespace cam
