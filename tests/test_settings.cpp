// The persistent settings against a throw-away INI file. The store needs no QCoreApplication, and
// none is created here.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "support/FileBytes.h"

namespace cam {
namespace {

// Gives the path the tests expect ReadPath to fall back to. A working directory of 255 bytes is
// returned as it is and one of 256 gives an empty string, so the fallback checks compare against
// the same limit.
std::string CurrentDir() {
    const std::string cwd = std::filesystem::current_path().string();
    return cwd.size() > 255 ? std::string() : cwd;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder and
// no INI file. QTemporaryDir deletes the folder with the fixture, after the stores held in the
// test body are gone.
class SettingsTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running. Without it an invalid directory would
    // have an empty path, and IniPath() would become "/settings.ini" in the root folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string Dir() const { return dir_.path().toStdString(); }
    std::string IniPath() const { return Dir() + "/settings.ini"; }
    // Opening is not a passive step: the constructor takes over the previous run's mark and then
    // records this run as in progress. The number and order of Open() calls in a test therefore
    // decide what PreviousShutdownWasClean() answers.
    std::unique_ptr<ToolSettings> Open() const { return std::make_unique<ToolSettings>(IniPath()); }
    // The store of a window that keeps its own values under `section`.
    std::unique_ptr<ToolSettings> OpenWindow(const std::string& section) const {
        return std::make_unique<ToolSettings>(IniPath(), section);
    }

    // Writes the file as an operator would edit it by hand.
    void WriteIni(const std::string& body) const {
        // Opening the stream truncates the file, so earlier values are lost and this has to come
        // before the Open() that should see the text. The temporary stream closes at the end of
        // the statement, which puts the text in the file before a store reads it. QSettings keeps
        // keys without a group under [General].
        std::ofstream(IniPath(), std::ios::binary) << "[General]\n" << body;
    }
    std::string FileText() const { return test::ReadBytes(IniPath()); }
    // Runs `body` in a child process that ends without any teardown, like a crash would.
    static int InChild(const std::function<int()>& body) {
        // _exit skips destructors of static objects and exit handlers, so nothing held back in the
        // child gets saved on the way out. Only the low eight bits of the result reach the parent,
        // so bodies return small codes such as 0 and 1. A child killed by a signal gives -1, which
        // no body can return.
        const pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsTest, FirstRunTakesDefaultsAndRecordsRunInProgress) {
    auto settings = Open();
    EXPECT_FALSE(settings->PreviousShutdownWasClean());
    EXPECT_EQ(settings->FileName(), IniPath());
    for (int id : {CommunicationMode, ComPortNo, Cl2000PortIndex, Cl2001PortIndex, ClVer11PortIndex,
                   ControlMode}) {
        // 77 differs from the default 0, so the check proves that a failed read still overwrites
        // the output with the default.
        uint32_t value = 77;
        EXPECT_FALSE(settings->ReadDword(id, value, 0)) << id;
        EXPECT_EQ(value, 0u) << id;
    }
    uint32_t baud = 0;
    EXPECT_FALSE(settings->ReadDword(Baudrate, baud, 9600));
    EXPECT_EQ(baud, 9600u);
    std::string folder = "x";
    EXPECT_FALSE(settings->ReadPath(CameraFilePath, folder));
    EXPECT_EQ(folder, CurrentDir());

    // The default 9 would show up if nothing were stored. Getting true and 0 means that opening
    // the store has already written the in-progress mark.
    uint32_t status = 9;
    EXPECT_TRUE(settings->ReadDword(ShutdownStatus, status, 9));
    EXPECT_EQ(status, 0u);
}

TEST_F(SettingsTest, WrittenValuesReachTheNextInstance) {
    {
        // The inner block destroys this store before the next one opens, so the values have to
        // come from the file and not from the first object.
        auto settings = Open();
        EXPECT_TRUE(settings->WriteDword(CommunicationMode, 2));
        EXPECT_TRUE(settings->WriteDword(Baudrate, 460800));
        // The highest 32-bit value catches a detour through a signed type or a text form that
        // can't hold it.
        EXPECT_TRUE(settings->WriteDword(ComPortNo, 0xFFFFFFFFu));
        EXPECT_TRUE(settings->WriteString(CommandLogFilePath, Dir()));
    }
    auto settings = Open();
    uint32_t value = 0;
    EXPECT_TRUE(settings->ReadDword(CommunicationMode, value, 0));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(settings->ReadDword(Baudrate, value, 9600));
    EXPECT_EQ(value, 460800u);
    EXPECT_TRUE(settings->ReadDword(ComPortNo, value, 0));
    EXPECT_EQ(value, 0xFFFFFFFFu);
    std::string folder;
    EXPECT_TRUE(settings->ReadPath(CommandLogFilePath, folder));
    EXPECT_EQ(folder, Dir());
}

struct NameCase {
    int id;
    const char* name;
};
// GoogleTest finds this overload through the namespace of the argument and uses it to label the
// case in its messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsNameTest : public SettingsTest, public ::testing::WithParamInterface<NameCase> {};

// A hand-edited file uses the plain names, spaces and capitals included.
TEST_P(SettingsNameTest, ValueIsFoundUnderItsExactName) {
    EXPECT_STREQ(ToolSettings::ValueName(GetParam().id), GetParam().name);
    // The two path values go through this test as well, so ReadDword has to convert whatever text
    // stands under a name and not refuse values that normally hold a path.
    WriteIni(std::string(GetParam().name) + "=7\n");
    auto settings = Open();
    uint32_t value = 0;
    EXPECT_TRUE(settings->ReadDword(GetParam().id, value, 0));
    EXPECT_EQ(value, 7u);

    settings->WriteDword(GetParam().id, 8);
    // Reading back with plain QSettings and the literal name bypasses ValueName(), so a name that
    // is wrong in the same way for reads and writes still fails here.
    QSettings raw(QString::fromStdString(IniPath()), QSettings::IniFormat);
    EXPECT_EQ(raw.value(GetParam().name).toUInt(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Names, SettingsNameTest,
                         ::testing::Values(NameCase{CommunicationMode, "Communication Mode"},
                                           NameCase{Baudrate, "Baudrate"},
                                           NameCase{ComPortNo, "Com Port No"},
                                           NameCase{Cl2000PortIndex, "Cameralink 2000 Dll Index"},
                                           NameCase{Cl2001PortIndex, "Cameralink 2001 Dll Index"},
                                           NameCase{ClVer11PortIndex, "Cameralink Ver11 Dll Index"},
                                           NameCase{ControlMode, "Control Mode"},
                                           NameCase{CameraFilePath, "Camera File Path"},
                                           NameCase{CommandLogFilePath, "Command Log File Path"}));

// --- Shutdown status ------------------------------------------------------------------------

TEST_F(SettingsTest, ShutdownStatusSequenceAcrossInstances) {
    // The temporary store lives until the end of the statement, so this is one complete run that
    // ends cleanly.
    Open()->MarkCleanShutdown();

    // The constructor has to read the old mark before it overwrites it. The answer stays "clean"
    // for this object although the file already says 0, as the raw read below shows.
    auto run = Open();
    EXPECT_TRUE(run->PreviousShutdownWasClean());
    // While this run is alive a second reader sees "in progress".
    QSettings raw(QString::fromStdString(IniPath()), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Previous Application Shutdown Status").toUInt(), 0u);
    run.reset();  // torn down without MarkCleanShutdown

    // The run before this one ended without MarkCleanShutdown(), so the 0 from its opening is
    // still in the file and is reported as not clean.
    auto next = Open();
    EXPECT_FALSE(next->PreviousShutdownWasClean());
    next->MarkCleanShutdown();
    next.reset();
    EXPECT_TRUE(Open()->PreviousShutdownWasClean());
}

TEST_F(SettingsTest, ProcessThatEndsWithoutTeardownLeavesRunInProgress) {
    const std::string path = IniPath();
    // Each child's store is never torn down, so only what it wrote through reaches the file.
    ASSERT_EQ(InChild([&] {
                  // The raw new without delete is intended: the destructor must not run, so a
                  // value that waits for it to be written would be missing in the parent.
                  auto* settings = new ToolSettings(path);
                  settings->WriteDword(CommunicationMode, 3);
                  settings->MarkCleanShutdown();
                  return 0;
              }),
              0);
    // The second child returns 0 if it finds the first child's clean mark. Its own opening has by
    // then replaced that mark with in progress, and it ends without marking again.
    ASSERT_EQ(InChild([&] {
                  auto* settings = new ToolSettings(path);
                  return settings->PreviousShutdownWasClean() ? 0 : 1;
              }),
              0);
    // The parent sees the state left by the second child. The mode 3 from the first child must
    // still be there, so recording a new run may not drop other values.
    auto settings = Open();
    EXPECT_FALSE(settings->PreviousShutdownWasClean());
    uint32_t mode = 0;
    EXPECT_TRUE(settings->ReadDword(CommunicationMode, mode, 0));
    EXPECT_EQ(mode, 3u);
}

TEST_F(SettingsTest, ReadsSeeWhatAnotherProcessWroteMeanwhile) {
    // This store is opened before the child writes, so the reads at the end pass only if the store
    // looks at the file again and does not answer from what it loaded at the start.
    auto settings = Open();
    const std::string path = IniPath();
    const std::string folder = Dir();
    ASSERT_EQ(InChild([&] {
                  auto* other = new ToolSettings(path);
                  other->WriteString(CameraFilePath, folder);
                  other->SetComDevice(3, "/dev/ttyACM0");
                  return 0;
              }),
              0);
    std::string out;
    EXPECT_TRUE(settings->ReadPath(CameraFilePath, out));
    EXPECT_EQ(out, folder);
    EXPECT_EQ(settings->ComDevice(3), "/dev/ttyACM0");
}

TEST_F(SettingsTest, StoredTwoIsNeitherCleanNorRunning) {
    // A stored value that is present but not the clean mark counts as not clean; being non-zero is
    // not enough.
    WriteIni("Previous Application Shutdown Status=2\n");
    EXPECT_FALSE(Open()->PreviousShutdownWasClean());
    EXPECT_STREQ(ToolSettings::ValueName(ShutdownStatus), "Previous Application Shutdown Status");
}

// --- DWORDs stored as text ------------------------------------------------------------------

struct TextCase {
    // Quotes here are INI syntax and are removed on reading. They protect leading blanks, which
    // the INI reader would otherwise trim before the conversion sees them.
    const char* stored;  // the value as it stands in the file
    uint32_t expected;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '[' << c.stored << ']';
}

class SettingsTextDwordTest : public SettingsTest,
                              public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingsTextDwordTest, ConvertsByDecimalRule) {
    WriteIni(std::string("Communication Mode=") + GetParam().stored + "\n");
    // No case expects 12345, so that number in the result would mean the default was used.
    // ReadDword must return true for all these texts, even those without digits, because the value
    // is present.
    uint32_t value = 12345;
    EXPECT_TRUE(Open()->ReadDword(CommunicationMode, value, 12345));
    EXPECT_EQ(value, GetParam().expected);
}

// Trace of the second case: the quotes go, leaving " -2x"; the blank is skipped, the minus is
// noted, 2 is read and x ends the number. Minus 2 in 32 unsigned bits is 4294967294, or
// 0xFFFFFFFE. Saturation applies to too many digits, not to the sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsTextDwordTest,
    ::testing::Values(TextCase{"3", 3},                      // plain number
                      TextCase{"\" -2x\"", 0xFFFFFFFEu},     // blanks, sign, stop at non-digit
                      TextCase{"abc", 0},                    // no digits: 0, not the default
                      TextCase{"", 0},                       // empty text is present, reads 0
                      TextCase{"+7", 7},                     // explicit plus sign
                      TextCase{"12abc", 12},                 // stops at first non-digit
                      TextCase{"4294967295", 0xFFFFFFFFu},   // full 32-bit range survives
                      TextCase{"99999999999", 0xFFFFFFFFu},  // overflow saturates, no wrap
                      TextCase{"1, 2", 1},                   // comma list read as its text
                      TextCase{"\"\t 8\"", 8}));             // tab counts as blank

TEST_F(SettingsTest, OverlongValueCountsAsUnreadable) {
    // 600 digits would saturate to 0xFFFFFFFF if they were converted. The result is the default 4
    // and false instead, so the length is judged before the number and this case differs from a
    // merely overflowing value.
    WriteIni("Communication Mode=" + std::string(600, '1') + "\n");
    uint32_t value = 0;
    EXPECT_FALSE(Open()->ReadDword(CommunicationMode, value, 4));
    EXPECT_EQ(value, 4u);
}

// --- Indices outside the table --------------------------------------------------------------

class SettingsBadIndexTest : public SettingsTest, public ::testing::WithParamInterface<int> {};

TEST_P(SettingsBadIndexTest, ReadsDefaultAndWritesNothing) {
    auto settings = Open();
    // The snapshot is taken after Open(), because opening writes the in-progress mark and would
    // otherwise count as a change.
    const std::string before = FileText();
    const int id = GetParam();
    EXPECT_EQ(ToolSettings::ValueName(id), nullptr);
    uint32_t value = 0;
    EXPECT_FALSE(settings->ReadDword(id, value, 42));
    EXPECT_EQ(value, 42u);
    std::string folder;
    EXPECT_FALSE(settings->ReadPath(id, folder));
    EXPECT_EQ(folder, CurrentDir());
    EXPECT_FALSE(settings->WriteDword(id, 1));
    EXPECT_FALSE(settings->WriteString(id, Dir()));
    EXPECT_EQ(FileText(), before);
}

// A table that grows to include index 10 makes that case fail, since ValueName(10) is then no
// longer null; move the number up together with the table.
INSTANTIATE_TEST_SUITE_P(Indices, SettingsBadIndexTest, ::testing::Values(-1, 10, 1000));

// --- Paths ----------------------------------------------------------------------------------

TEST_F(SettingsTest, ReadPathAcceptsExistingFolderAndFile) {
    const std::string file = Dir() + "/a.cam";
    std::ofstream(file) << "x";
    // An unquoted comma makes QSettings split a value into a list, so this folder shows that the
    // path comes back in one piece, with its spaces.
    const std::string odd = Dir() + "/with, comma and space";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(odd)));
    auto settings = Open();
    std::string out;
    for (const std::string& path : {Dir(), file, odd}) {
        ASSERT_TRUE(settings->WriteString(CameraFilePath, path));
        EXPECT_TRUE(settings->ReadPath(CameraFilePath, out)) << path;
        EXPECT_EQ(out, path);
    }
}

TEST_F(SettingsTest, ReadPathFallsBackForDeletedEmptyAndMissing) {
    const std::string gone = Dir() + "/gone";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(gone)));
    auto settings = Open();
    std::string out;
    EXPECT_FALSE(settings->ReadPath(CommandLogFilePath, out));  // never stored
    EXPECT_EQ(out, CurrentDir());

    settings->WriteString(CameraFilePath, gone);
    // Reading succeeds while the folder exists, so the failure after the removal can only come
    // from the missing folder. ReadPath checks the disk at each read, not when the path is stored.
    ASSERT_TRUE(settings->ReadPath(CameraFilePath, out));
    std::filesystem::remove(gone);
    // Clearing the output keeps the earlier result from being taken for a new one.
    out.clear();
    EXPECT_FALSE(settings->ReadPath(CameraFilePath, out));
    EXPECT_EQ(out, CurrentDir());

    // A chosen file without a folder part stores "", which reads back as the working directory.
    settings->WriteString(CameraFilePath, FolderOfPath("a.cam"));
    EXPECT_FALSE(settings->ReadPath(CameraFilePath, out));
    EXPECT_EQ(out, CurrentDir());
}

// Deep folders are common on Linux (home, project, line, camera, date); no length is too long.
TEST_F(SettingsTest, ReadPathTakesFoldersOfAnyLength) {
    // Each step adds 201 characters, a slash and a name of 200, which stays below the usual
    // 255-byte limit for one name. A start of 25 characters ends at 1231 after six steps. That is
    // far beyond the 600 digits ReadDword refuses, so its length limit must not apply to paths.
    std::string deep = Dir();
    while (deep.size() < 1200) deep += "/" + std::string(200, 'd');
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(deep)));
    auto settings = Open();
    std::string out;
    ASSERT_TRUE(settings->WriteString(CameraFilePath, deep));
    EXPECT_TRUE(settings->ReadPath(CameraFilePath, out));
    EXPECT_EQ(out, deep);
    // No such device file exists in the folder. A pin is stored and returned without the existence
    // check that ReadPath makes.
    ASSERT_TRUE(settings->SetComDevice(3, deep + "/ttyUSB0"));
    EXPECT_EQ(settings->ComDevice(3), deep + "/ttyUSB0");
}

struct FolderCase {
    const char* path;
    const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << '[' << c.path << ']';
}

// FolderOfPath works on the text alone, so these cases need no temporary folder and no store.
class FolderOfPathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfPathTest, CutsAtLastSlash) {
    EXPECT_EQ(FolderOfPath(GetParam().path), GetParam().folder);
}

// In "/home/op/" the last slash is at index 8, so the first eight characters remain. In "/a.cam"
// it is at index 0 and nothing remains, the same result as for a path without a slash.
INSTANTIATE_TEST_SUITE_P(
    Paths, FolderOfPathTest,
    ::testing::Values(FolderCase{"/home/op/cams/a.cam", "/home/op/cams"},  // usual case
                      FolderCase{"a.cam", ""},                             // no folder part
                      FolderCase{"", ""},                                  // nothing chosen
                      FolderCase{"/a.cam", ""},                            // root: nothing before
                      FolderCase{"/home/op/", "/home/op"},                 // trailing slash
                      FolderCase{"rel/dir/log.txt", "rel/dir"},            // relative path
                      FolderCase{"C:\\x\\a.cam", ""}));                    // backslash no separator

// --- Factory mode ---------------------------------------------------------------------------

TEST_F(SettingsTest, FactoryModeReadsOnceAndSaves) {
    WriteIni("Control Mode=1\n");
    auto settings = Open();
    // The flag is read from the store once and kept. Save() takes no store, so it relies on the
    // one passed here, which has to outlive the flag.
    FactoryMode mode(*settings);
    EXPECT_TRUE(mode.IsOn());
    settings->WriteDword(ControlMode, 0);  // later changes of the store are not picked up
    EXPECT_EQ(mode.Value(), 1u);

    mode.Set(0);
    EXPECT_FALSE(mode.IsOn());
    // The store is set to 1 behind the flag's back, so the 0 read at the end can only come from
    // Save() writing the flag's own value.
    settings->WriteDword(ControlMode, 1);
    mode.Save();
    uint32_t stored = 9;
    EXPECT_TRUE(Open()->ReadDword(ControlMode, stored, 9));
    EXPECT_EQ(stored, 0u);
}

TEST_F(SettingsTest, FactoryModeKeepsHandEditedValue) {
    // Any test for exactly 1 would fail here: 2 counts as on, and Save() must write 2 back and not
    // reduce it to 1.
    WriteIni("Control Mode=2\n");
    auto settings = Open();
    FactoryMode mode(*settings);
    EXPECT_EQ(mode.Value(), 2u);
    EXPECT_TRUE(mode.IsOn());
    mode.Save();
    uint32_t stored = 0;
    settings->ReadDword(ControlMode, stored, 0);
    EXPECT_EQ(stored, 2u);
}

TEST_F(SettingsTest, FactoryModeMissingIsOffAndUnusedFlagWritesNothing) {
    auto settings = Open();
    EXPECT_FALSE(FactoryMode(*settings).IsOn());

    // This text converts to 1, so writing the number back would change the bytes of the file.
    // Comparing the whole text therefore shows that Save() leaves the store alone when the flag
    // was neither read nor set.
    WriteIni("Control Mode=\" 1x\"\n");
    auto again = Open();
    const std::string before = FileText();
    FactoryMode unused(*again);
    unused.Save();
    EXPECT_EQ(FileText(), before);
}

// --- COM port pins --------------------------------------------------------------------------

TEST_F(SettingsTest, ComDevicePinsAreStoredPerPortAndRemovable) {
    auto settings = Open();
    EXPECT_EQ(settings->ComDevice(1), "");
    EXPECT_TRUE(settings->SetComDevice(1, "/dev/ttyUSB0"));
    EXPECT_TRUE(settings->SetComDevice(16, "/dev/serial/by-id/usb-x,y"));
    EXPECT_EQ(settings->ComDevice(2), "");

    auto next = Open();
    EXPECT_EQ(next->ComDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(next->ComDevice(16), "/dev/serial/by-id/usb-x,y");
    // An empty device removes the pin. The raw check below looks for the key itself, since a blank
    // entry would also read back as an empty string.
    EXPECT_TRUE(next->SetComDevice(1, ""));
    EXPECT_EQ(Open()->ComDevice(1), "");
    QSettings raw(QString::fromStdString(IniPath()), QSettings::IniFormat);
    EXPECT_FALSE(raw.contains("COM1 Device"));
    EXPECT_TRUE(raw.contains("COM16 Device"));
}

TEST_F(SettingsTest, ComDeviceOutsideOneToSixteenIsRefused) {
    auto settings = Open();
    const std::string before = FileText();
    // 0 and 17 are the direct neighbours of the accepted range 1 to 16, so an off-by-one in either
    // bound shows.
    for (int n : {0, 17, -1}) {
        EXPECT_FALSE(settings->SetComDevice(n, "/dev/ttyS0")) << n;
        EXPECT_EQ(settings->ComDevice(n), "") << n;
    }
    EXPECT_EQ(FileText(), before);
}

// --- Write failures -------------------------------------------------------------------------

TEST_F(SettingsTest, WriteToUnwritableStoreFailsAndRecovers) {
    // With a folder in its place the file can be neither read nor written. Opening must still
    // produce a usable store, which reports the previous run as not clean.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(IniPath())));  // a folder where the file goes
    auto settings = Open();
    EXPECT_FALSE(settings->PreviousShutdownWasClean());
    EXPECT_FALSE(settings->WriteDword(ComPortNo, 4));

    // filesystem::remove deletes a folder only if it is empty. The same store object then goes on,
    // so the next write has to be judged by its own outcome and not by an error kept from before.
    std::filesystem::remove(IniPath());
    EXPECT_TRUE(settings->WriteDword(Cl2000PortIndex, 1));  // an old failure does not stick
    uint32_t value = 0;
    EXPECT_TRUE(Open()->ReadDword(Cl2000PortIndex, value, 0));
    EXPECT_EQ(value, 1u);
}

TEST_F(SettingsTest, MissingFolderOfStoreIsCreated) {
    // Both "a" and "a/b" are missing at this point. The second store finds the clean mark only if
    // the first one created the folders and wrote the file.
    const std::string nested = Dir() + "/a/b/settings.ini";
    ToolSettings(nested).MarkCleanShutdown();
    EXPECT_TRUE(ToolSettings(nested).PreviousShutdownWasClean());
}

// --- Window sections ------------------------------------------------------------------------

struct ScopeCase {
    int id;
    bool window;  // the value belongs to the window, not the user
};
void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << ToolSettings::ValueName(c.id);
}

class SettingsScopeTest : public SettingsTest, public ::testing::WithParamInterface<ScopeCase> {};

// Two windows on one file write the same value in turn: a window value stays with each window
// and out of the plain store; a user value is the last one written, for everybody.
TEST_P(SettingsScopeTest, WindowValuesStayInTheirSectionUserValuesAreShared) {
    const ScopeCase c = GetParam();
    // The plain store is opened before either window writes, so its reads below depend on seeing
    // later changes made through other stores.
    auto plain = Open();
    auto a = OpenWindow("Port ttyUSB0");
    auto b = OpenWindow("Port ttyUSB1");
    ASSERT_TRUE(a->WriteDword(c.id, 11));
    ASSERT_TRUE(b->WriteDword(c.id, 22));
    uint32_t value = 0;
    EXPECT_TRUE(a->ReadDword(c.id, value, 0));
    // The second write is 22. A window value leaves 11 in the first section, while a user value
    // has a single place where 22 has replaced 11.
    EXPECT_EQ(value, c.window ? 11u : 22u);
    EXPECT_TRUE(b->ReadDword(c.id, value, 0));
    EXPECT_EQ(value, 22u);
    // For a window value the plain store has no entry, so the read returns false and gives the
    // default 0; it does not look into the sections. For a user value it returns true and 22.
    EXPECT_EQ(plain->ReadDword(c.id, value, 0), !c.window);
    EXPECT_EQ(value, c.window ? 0u : 22u);
    QSettings raw(QString::fromStdString(IniPath()), QSettings::IniFormat);
    EXPECT_EQ(raw.contains(QString("Port ttyUSB0/") + ToolSettings::ValueName(c.id)), c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsScopeTest,
    ::testing::Values(ScopeCase{CommunicationMode, true}, ScopeCase{Baudrate, true},
                      ScopeCase{ComPortNo, true}, ScopeCase{Cl2000PortIndex, true},
                      ScopeCase{Cl2001PortIndex, true}, ScopeCase{ClVer11PortIndex, true},
                      ScopeCase{ControlMode, true}, ScopeCase{CameraFilePath, false},
                      ScopeCase{CommandLogFilePath, false}));

// A window that is still running (or died) leaves the plain window's mark and every other
// window's mark alone, so none of them takes it for an unclean end of its own run.
TEST_F(SettingsTest, EachWindowHasItsOwnShutdownMark) {
    Open()->MarkCleanShutdown();
    OpenWindow("Port ttyUSB1")->MarkCleanShutdown();
    auto running = OpenWindow("Port ttyUSB0");  // never marked: runs on, or dies
    // This section has never been marked, and the clean marks of the plain store and of the other
    // window must not be taken for its own.
    EXPECT_FALSE(running->PreviousShutdownWasClean());
    EXPECT_TRUE(Open()->PreviousShutdownWasClean());
    EXPECT_TRUE(OpenWindow("Port ttyUSB1")->PreviousShutdownWasClean());
    running.reset();
    EXPECT_FALSE(OpenWindow("Port ttyUSB0")->PreviousShutdownWasClean());
}

TEST_F(SettingsTest, WindowTextsStayInTheirSectionSharedTextsAreShared) {
    auto a = OpenWindow("Port ttyUSB0");
    auto b = OpenWindow("Port ttyUSB1");
    ASSERT_TRUE(a->WriteText("Main Window Geometry", "1 2 3 4", ToolSettings::Scope::Window));
    ASSERT_TRUE(b->WriteText("Main Window Geometry", "5 6 7 8", ToolSettings::Scope::Window));
    // Without a scope argument the text is shared, so it can be read from the other window and
    // from the plain store. Window texts need the scope on both the write and the read.
    ASSERT_TRUE(a->WriteText(kFactoryAccessCodeName, "ABC"));
    EXPECT_EQ(a->ReadText("Main Window Geometry", "", ToolSettings::Scope::Window), "1 2 3 4");
    EXPECT_EQ(b->ReadText("Main Window Geometry", "", ToolSettings::Scope::Window), "5 6 7 8");
    // The plain store counts as a window of its own here: it gets the fallback and not a geometry
    // from one of the sections.
    EXPECT_EQ(Open()->ReadText("Main Window Geometry", "none", ToolSettings::Scope::Window),
              "none");
    EXPECT_EQ(b->ReadText(kFactoryAccessCodeName, ""), "ABC");
    EXPECT_EQ(Open()->ReadText(kFactoryAccessCodeName, ""), "ABC");
}

// Two processes on one file, each writing its own values at exit, in either order: neither
// write takes back what the other one wrote.
TEST_F(SettingsTest, ProcessesClosingInEitherOrderKeepEachOthersValues) {
    const std::string path = IniPath();
    // Each call is one whole process from opening to clean exit. The second process starts with
    // the first one's values in the file and must keep them when it writes its own.
    const auto closeWindow = [&path](const char* section, uint32_t port) {
        return InChild([&] {
            auto* settings = new ToolSettings(path, section);
            settings->WriteDword(ComPortNo, port);
            settings->MarkCleanShutdown();
            return 0;
        });
    };
    for (const bool aFirst : {true, false}) {
        // With aFirst true the order is Port A with 1, then Port B with 2; with false it is Port B
        // with 2, then Port A with 1. Both rounds must end with the same values, so the checks
        // below need no case for the order.
        ASSERT_EQ(closeWindow(aFirst ? "Port A" : "Port B", aFirst ? 1 : 2), 0);
        ASSERT_EQ(closeWindow(aFirst ? "Port B" : "Port A", aFirst ? 2 : 1), 0);
        for (const auto& [section, port] : {std::pair{"Port A", 1u}, std::pair{"Port B", 2u}}) {
            auto settings = OpenWindow(section);
            EXPECT_TRUE(settings->PreviousShutdownWasClean()) << section << aFirst;
            uint32_t value = 0;
            EXPECT_TRUE(settings->ReadDword(ComPortNo, value, 0));
            EXPECT_EQ(value, port) << section << aFirst;
            settings->MarkCleanShutdown();
        }
        // The second round starts without a file, so values left from the first order can't make
        // the other order pass.
        ASSERT_TRUE(std::filesystem::remove(path));
    }
}

}  // namespace
}  // namespace cam
