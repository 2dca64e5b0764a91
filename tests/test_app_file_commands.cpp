// The main window's file and LUT menu commands on a simulated camera: setting files saved and
// opened through a scripted file chooser, the replace question, cancels, LUT files, reading every
// LUT table, the menu route and the Qt file chooser's set-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FileChooser.h"
#include "app/FileCommands.h"
#include "app/MainDialog.h"
#include "app/MenuTable.h"
#include "config/FactoryMode.h"
#include "config/ToolSettings.h"
#include "dialogs/ControlIdProperty.h"
#include "dialogs/ProgressDialog.h"
#include "gui/AppFixture.h"
#include "gui/FakeChooser.h"
#include "gui/QtPrinters.h"
#include "lut/LutEditorSet.h"
#include "protocol/ControlIds.h"
#include "support/ChildProcess.h"
#include "support/FakeHost.h"
#include "support/FileBytes.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

namespace fs = std::filesystem;

// Saving a LUT file and reading all tables ask this same question, so the tests of both commands
// share the text.
constexpr const char* kReadAllQuestion = "Read all lut data from the camera ?";
// Handed to ReadText as the fallback, so this answer from StoredFolder means that no folder has
// been stored at all.
constexpr const char* kNoFolder = "<none>";

using test::FakeChooser;
using test::ReadBytes;
using test::TriggerMenu;
using test::WriteBytes;

// The lines of `text`; false when a line does not end with CR LF.
bool SplitCrLf(const std::string& text, std::vector<std::string>& lines) {
    // Walks from one LF to the next and cuts the CR off each line. For "a\r\nb\r\n" the first LF
    // is at 2, giving "a" and start 3. The second is at 5, giving "b" and start 6, which equals
    // the size, so the result is true.
    lines.clear();
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
        // The test for an LF at the very start of a line comes first: it refuses a bare LF and
        // keeps text[lf - 1] from reading before the text when lf is 0.
        if (lf == start || text[lf - 1] != '\r') return false;
        lines.push_back(text.substr(start, lf - 1 - start));
        start = lf + 1;
    }
    // Text left after the last LF makes this false. Empty text gives true with no lines, so a
    // caller that needs content must check `lines` as well.
    return start == text.size();
}

// A different value at every index of a table, because 7 has no common factor with the 4096
// entries, and a different table for each selector. Pattern(0, 1) is 7, Pattern(2, 1) is 2007 and
// Pattern(0, 4095) is 28665 % 4096 = 4089, so values stay within 0..4095.
int Pattern(int selector, int i) {
    return (i * 7 + selector * 1000) % kLutEntries;
}

// Records every message and answers the questions from a script; a question beyond the script
// fails the test and is answered No.
class ScriptedMessages : public IMessageSink {
  public:
    // Records the message before looking for an answer, so an unexpected question also appears in
    // `shown`. Plain messages return Ok and use up no answer.
    MessageResult Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       bool yesNo) override {
        shown.push_back({text, caption, icon});
        if (!yesNo) return MessageResult::Ok;
        // Taking the front of an empty deque is undefined, so a question beyond the script has to
        // leave here.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return MessageResult::No;
        }
        // Copied out first, because pop_front destroys the element that front() refers to.
        const MessageResult answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // In the order of showing: tests use the size to prove that nothing else appeared, and back()
    // for the last question.
    std::vector<test::RecordedMessage> shown;
    // Used from the front, one for each yes/no question. Any left at the end show that an expected
    // question was not asked.
    std::deque<MessageResult> answers;
};

// The main window connected to a simulated camera, with the file commands wired as in the tool,
// a settings file and a files folder in a temporary folder, and the real progress window
// without its closing pause.
class FileCommandsTest : public testing::Test {
  protected:
    // app_ is declared before family_ and so is built first. It must take its name from the
    // parameter, since family_ has no value yet at that point.
    explicit FileCommandsTest(CameraFamily family = CameraFamily::Color8K)
        : app_(SimulatedName(family)), family_(family) {}

    void SetUp() override {
        // Every path in these tests lies under this folder, so without it there is no point in
        // going on.
        ASSERT_TRUE(app_.dir.isValid());
        folder_ = fs::path(app_.dir.path().toStdString()) / "files";
        fs::create_directories(folder_);
        // The commands run as in the tool, but nothing pumps the window's events meanwhile:
        // the tests see each command's own boxes and progress, in order.
        app_.host.messages = &messages_;
        // The fixture's own pump stands in here. The cancel test later puts a pump of its own in
        // its place.
        app_.host.events = &app_.fake;
        app_.session->command().SetWaitPump(nullptr);
        app_.dialog->connection().Connect();
        // The helpers choose the number of tables and the line format from family_, so a camera of
        // another family would make their expectations meaningless.
        ASSERT_EQ(app_.session->model().family, family_);
        const ToolServices services{
            *app_.session, *app_.settings, *app_.factory, app_.host, &app_.progress, {}, {}};
        // The commands are built on the window, chooser_ and luts_, which is why the tests can
        // steer the chooser and inspect the tables directly.
        files_ = std::make_unique<FileCommands>(*app_.dialog, services, chooser_, luts_);
        // Drops whatever connecting reported, so that each test counts only the messages of its
        // own command.
        messages_.shown.clear();
    }

    // Destroys the commands while the window, the chooser and the tables they were built on still
    // exist.
    void TearDown() override { files_.reset(); }

    // Static because the constructor calls it while the members are still being built. Any family
    // other than the two monochrome ones gets the colour camera, and the family check in SetUp
    // stops a test for which that is wrong.
    static std::string SimulatedName(CameraFamily family) {
        switch (family) {
            case CameraFamily::Mono8K:
                return "mono8k";
            case CameraFamily::Mono16K:
                return "mono16k";
            default:
                return "color8k";
        }
    }
    sim::SimCamera& camera() { return app_.camera(); }
    // Asks the simulated camera directly instead of the tool's session, so it shows what really
    // arrived there and not what the tool believes.
    int32_t Register(CmdId cmdId) { return camera().Get(test::ToolAddress(camera(), cmdId)); }
    // Takes the text from the tool's own command table, so the expected and the written setting
    // lines follow that table instead of repeating addresses.
    const std::string& AddressText(CmdId cmdId) {
        return app_.session->command().table().GetCmdAddressText(cmdId);
    }
    // Gives an empty text when the window has no such edit, so a missing control shows up as a
    // failed comparison and not as a crash.
    QString Text(int ctrlId) {
        auto* edit = app_.dialog->controls().As<QLineEdit>(ctrlId);
        return edit ? edit->text() : QString();
    }
    std::string StoredFolder() {
        return app_.settings->ReadText(ToolSettings::ValueName(CameraFilePath), kNoFolder);
    }
    // Only builds the path and creates nothing. A name such as "missing/saved.cam" therefore gives
    // a path whose folder does not exist, which the failure tests rely on.
    std::string PathOf(const std::string& name) { return (folder_ / name).string(); }
    // Sets every LUT table the camera's family uses to Pattern.
    void FillCameraLuts() {
        // A monochrome camera has the one table at selector 0, a colour camera those at selectors
        // 0 to 2.
        const int tables = IsMonochrome(family_) ? 1 : 3;
        for (int sel = 0; sel < tables; ++sel)
            for (int i = 0; i < kLutEntries; ++i) camera().SetLutEntry(sel, i, Pattern(sel, i));
    }
    // The tool's table of `channel` holds the camera's Pattern.
    void ExpectToolTableHoldsPattern(LutChannel channel) {
        // Counts the wrong entries and checks the total once, so a table that was never read gives
        // one failure and not thousands. The selector value is looked up because it differs from
        // the order in the file: red is 2, green 0 and blue 1.
        const LutTable& table = luts_.table(channel);
        const int sel = LutSelectorValue(channel);
        int wrong = 0;
        for (int i = 0; i < kLutEntries; ++i) wrong += table[i] != uint32_t(Pattern(sel, i));
        EXPECT_EQ(wrong, 0) << "channel " << static_cast<int>(channel);
    }
    // Looks at every channel the tool has, including those the connected camera does not use, so a
    // read into the wrong table is noticed too.
    bool AllToolTablesZero() const {
        for (int c = 0; c < kLutChannels; ++c)
            for (uint32_t v : luts_.table(static_cast<LutChannel>(c)))
                if (v != 0) return false;
        return true;
    }

    ScriptedMessages messages_;  // outlives the window, which may still report as it goes
    // Must stay above family_ and below messages_: the constructor and the way the window goes
    // away both depend on this order.
    test::AppFixture app_;
    CameraFamily family_;
    fs::path folder_;
    FakeChooser chooser_;
    LutEditorSet luts_;
    // Declared last, after everything the commands are built on.
    std::unique_ptr<FileCommands> files_;
};

// --- Saving setting files --------------------------------------------------------------------

class SaveSettingFile : public FileCommandsTest, public testing::WithParamInterface<int> {};

TEST_P(SaveSettingFile, WritesTheToolsValuesWithCrLfAndRemembersTheFolder) {
    // Saving takes the table's values; the camera keeps its own width and is not read.
    app_.session->bindings().SetDataValue(ctrl::Width, 4096);
    // If the camera already held 4096, the line found in the file would not prove that the value
    // came from the table.
    ASSERT_NE(Register(cmd::Width), 4096);
    // Taken after the Register call above, so that only the menu command lies between the two
    // counts.
    const int reads = camera().ReadCount();
    chooser_.path = PathOf("saved.cam");
    TriggerMenu(*app_.dialog, GetParam());

    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLf(ReadBytes(chooser_.path), lines)) << "every line ends with CR LF";
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start, so this tests for a prefix: the first
    // line must be the horizontal binning setting, whatever its value.
    EXPECT_EQ(lines.front().rfind(AddressText(cmd::BinningHorizontal) + "=", 0), 0u)
        << lines.front();
    // Searches all lines, as only the presence of the width line matters here and not its place.
    EXPECT_NE(std::find(lines.begin(), lines.end(), AddressText(cmd::Width) + "=4096"),
              lines.end());
    EXPECT_EQ(camera().ReadCount(), reads);
    EXPECT_EQ(StoredFolder(), folder_.string());
    ASSERT_EQ(chooser_.calls.size(), 1u);
    const FakeChooser::Call& call = chooser_.calls.front();
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.parent, app_.dialog.get());
    EXPECT_EQ(call.request.filter, "Camera setting data (*.cam)");
    EXPECT_EQ(call.request.defaultExtension, "cam");
    EXPECT_TRUE(messages_.shown.empty());
}

// Both save commands must meet the same expectations, down to the filter and the default
// extension.
INSTANTIATE_TEST_SUITE_P(Variants, SaveSettingFile,
                         testing::Values(kCmdSaveAllData, kCmdSaveShippingData));

// Four dialogs in a row, of which only the second returns a path. An empty path acts as a cancel,
// which stores no folder, so the third dialog can only have learnt its folder from the save in
// between.
TEST_F(FileCommandsTest, SettingFileDialogsStartInTheStoredFolder) {
    chooser_.path = "";
    TriggerMenu(*app_.dialog, kCmdOpenSettingFile);  // nothing stored yet: the current directory
    chooser_.path = PathOf("saved.cam");
    TriggerMenu(*app_.dialog, kCmdSaveAllData);
    chooser_.path = "";
    TriggerMenu(*app_.dialog, kCmdOpenSettingFile);  // the folder of the saved file
    // The setting still names the folder after this, so the next dialog has to notice that it no
    // longer exists.
    fs::remove_all(folder_);
    TriggerMenu(*app_.dialog,
                kCmdSaveAllData);  // the stored folder has gone: the current directory again
    ASSERT_EQ(chooser_.calls.size(), 4u);
    EXPECT_EQ(chooser_.calls[0].request.folder, fs::current_path().string());
    EXPECT_EQ(chooser_.calls[2].request.folder, folder_.string());
    EXPECT_EQ(chooser_.calls[3].request.folder, fs::current_path().string());
}

TEST_F(FileCommandsTest, FailedSaveReportsAndStillStoresTheFolder) {
    // The folder "missing" was never created, so the file cannot be opened for writing.
    chooser_.path = PathOf("missing/saved.cam");
    TriggerMenu(*app_.dialog, kCmdSaveAllData);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              chooser_.path + "\nCouldn't open this file\nNo such file or directory");
    EXPECT_EQ(messages_.shown[0].caption, "File Open Error");
    // The folder is stored from the chosen path and not from a successful write, so even one that
    // does not exist is remembered. The next dialog then falls back to the current directory.
    EXPECT_EQ(StoredFolder(), PathOf("missing"));
}

// --- Replacing an existing file --------------------------------------------------------------

struct ReplaceCase {
    const char* name;
    int command;
    std::vector<MessageResult> answers;  // the questions before the replace question, then it
    // Whether the new contents are expected in the file; otherwise the old bytes must still be
    // there.
    bool replaced;
};

class ReplaceExisting : public FileCommandsTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceExisting, AsksAndWritesOnlyOnYes) {
    const ReplaceCase& c = GetParam();
    // Setting files and LUT files differ in extension, in how they begin and in the number of
    // questions: saving a LUT file first asks whether to read the camera.
    const bool settingFile = c.command != kCmdSaveLutFile;
    const std::string before = "previous contents\r\n";
    chooser_.path = PathOf(settingFile ? "old.cam" : "old.csv");
    WriteBytes(chooser_.path, before);
    // Stores a folder other than the one of the chosen file, so that a No, which leaves it alone,
    // can be told from a Yes, which changes it to folder_.
    app_.settings->WriteString(CameraFilePath, app_.dir.path().toStdString());
    messages_.answers.assign(c.answers.begin(), c.answers.end());
    TriggerMenu(*app_.dialog, c.command);

    ASSERT_FALSE(messages_.shown.empty());
    // The last message, because a LUT file has the read question before this one.
    const test::RecordedMessage& question = messages_.shown.back();
    EXPECT_EQ(question.text, chooser_.path + "\nThis file already exists.\nReplace existing file?");
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.caption, "");
    // Nothing left over means that the command asked every question of the script.
    EXPECT_TRUE(messages_.answers.empty());
    const std::string after = ReadBytes(chooser_.path);
    if (c.replaced) {
        EXPECT_EQ(
            after.rfind(settingFile ? AddressText(cmd::BinningHorizontal) : "GammaData (R G B)", 0),
            0u);
    } else {
        EXPECT_EQ(after, before);
    }
    if (settingFile) {  // No stores nothing
        EXPECT_EQ(StoredFolder(), c.replaced ? folder_.string() : app_.dir.path().toStdString());
    }
}

// The LUT cases answer No to the read question, so they write the tool's own tables, and only the
// second answer decides about the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceExisting,
    testing::Values(
        ReplaceCase{"SettingFileNo", kCmdSaveAllData, {MessageResult::No}, false},
        ReplaceCase{"SettingFileYes", kCmdSaveShippingData, {MessageResult::Yes}, true},
        ReplaceCase{"LutFileNo", kCmdSaveLutFile, {MessageResult::No, MessageResult::No}, false},
        ReplaceCase{"LutFileYes", kCmdSaveLutFile, {MessageResult::No, MessageResult::Yes}, true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// --- Opening setting files -------------------------------------------------------------------

TEST_F(FileCommandsTest, OpenAppliesTheFileToTheCameraAndThePages) {
    // Both values must differ beforehand, or the checks after opening would pass without any
    // write.
    ASSERT_NE(Register(cmd::Width), 4096);
    ASSERT_NE(Register(cmd::ExposureTime), 5000);
    chooser_.path = PathOf("load.cam");
    // The first line ends with CR LF and the second with a bare LF: opening has to accept both,
    // although saving writes only CR LF.
    WriteBytes(chooser_.path,
               AddressText(cmd::Width) + "=4096\r\n" + AddressText(cmd::ExposureTime) + "=5000\n");
    TriggerMenu(*app_.dialog, kCmdOpenSettingFile);

    EXPECT_EQ(Register(cmd::Width), 4096);
    EXPECT_EQ(Register(cmd::ExposureTime), 5000);
    EXPECT_EQ(Text(ctrl::Width), "4096");
    EXPECT_EQ(Text(ctrl::ExposureTime), "5000");
    EXPECT_EQ(Text(ctrl::ExposureTimeMicros),
              "62.5000us");  // 5000 ticks of 12.5 ns, shown after loading
    // The binding table must also take 4096 as the committed value, so that it agrees with the
    // camera and the page.
    EXPECT_EQ(app_.session->bindings().GetCommittedValue(ctrl::Width), 4096);
    EXPECT_EQ(StoredFolder(), folder_.string());
    ASSERT_EQ(chooser_.calls.size(), 1u);
    EXPECT_FALSE(chooser_.calls[0].save);
    EXPECT_EQ(chooser_.calls[0].request.filter, "Camera setting data (*.cam)");
    EXPECT_FALSE(app_.progress.IsShown());
    EXPECT_TRUE(app_.dialog->isEnabled());  // the progress window gave the owner back
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(FileCommandsTest, OpenOfAnUnreadableFileReportsAndStillStoresTheFolder) {
    const int writes = camera().WriteCount();
    chooser_.path = PathOf("gone.cam");
    TriggerMenu(*app_.dialog, kCmdOpenSettingFile);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text,
              chooser_.path + "\nCouldn't open this file\nNo such file or directory");
    EXPECT_EQ(messages_.shown[0].caption, "File Open Error");
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Exclamation);
    // A file that cannot be opened must not cause a single write to the camera.
    EXPECT_EQ(camera().WriteCount(), writes);
    EXPECT_EQ(StoredFolder(), folder_.string());
}

struct OpenCase {
    const char* fault;
    // Written to the file byte for byte, line ends included.
    std::string text;
    std::string shown;  // the one box; "{file}" stands for the file's path
    int writes;         // writes the camera got
};

class OpenSettingFileReport : public FileCommandsTest,
                              public testing::WithParamInterface<OpenCase> {};

// The window tells what the setting file's report holds, in one box: a refused file with its
// line, or every line passed over with the count of confirmed writes.
TEST_P(OpenSettingFileReport, ShowsOneBoxFromTheReport) {
    const OpenCase& c = GetParam();
    const int writes = camera().WriteCount();
    chooser_.path = PathOf("load.cam");
    WriteBytes(chooser_.path, c.text);
    TriggerMenu(*app_.dialog, kCmdOpenSettingFile);
    std::string shown = c.shown;
    // Puts the real path in place of the six characters of the marker. Every case needs the marker
    // in its text: without it find returns npos and replace throws.
    shown.replace(shown.find("{file}"), 6, chooser_.path);
    ASSERT_EQ(messages_.shown.size(), 1u) << c.fault;
    EXPECT_EQ(messages_.shown[0].text, shown) << c.fault;
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Exclamation);
    // Compares the difference, because connecting may already have written to the camera.
    EXPECT_EQ(camera().WriteCount(), writes + c.writes) << c.fault;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenSettingFileReport,
    testing::Values(
        OpenCase{"lines passed over",
                 "0x01303040=4096\r\n0x0BADF00D=1\r\n0x0100101c=9000\r\n0x01303040=99999\r\n"
                 "0x01001010=5000\r\n",
                 "{file}\nline 2: no register 0x0BADF00D\nline 3: no register 0x0100101c "
                 "(addresses are written in upper case: 0x0100101C)\nline 4: Width 99999 is "
                 "outside 32..8192\n2 applied, 3 skipped",
                 2},
        OpenCase{"a line without \"=\"", "0x01303040=4096\r\n0x01001010 5000\r\n",
                 "{file} line 2: \"0x01001010 5000\" has no \"=\" (a setting line is "
                 "0xADDRESS=VALUE)\nNothing was written",
                 0},
        OpenCase{"no setting line", "# notes\r\n", "no setting lines in {file}", 0}),
    [](const testing::TestParamInfo<OpenCase>& info) {
        // Test names may hold only letters, digits and underscores, so the fault texts with their
        // spaces and quotes cannot serve and the index is used.
        return std::string("Case") + std::to_string(info.index);
    });

// --- Cancel ------------------------------------------------------------------------------------

struct CancelCase {
    const char* name;
    int command;
    // One answer for each question that comes before the chooser; only saving a LUT file has one.
    std::vector<MessageResult> answers;
};

class CancelInChooser : public FileCommandsTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelInChooser, DoesNothing) {
    messages_.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    // Both counts are taken after connecting, so any traffic found later belongs to the cancelled
    // command.
    const int writes = camera().WriteCount(), reads = camera().ReadCount();
    chooser_.path = "";
    TriggerMenu(*app_.dialog, GetParam().command);
    EXPECT_EQ(chooser_.calls.size(), 1u);
    EXPECT_EQ(messages_.shown.size(), GetParam().answers.size());  // only the scripted questions
    EXPECT_EQ(camera().WriteCount(), writes);
    EXPECT_EQ(camera().ReadCount(), reads);
    // The settings file lies outside this folder, so anything in here would have come from the
    // command.
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_EQ(StoredFolder(), kNoFolder);
    EXPECT_TRUE(AllToolTablesZero());
}

// The LUT save answers No to reading the camera. A Yes would read the tables before the chooser
// opens, and the check for no reads would fail.
INSTANTIATE_TEST_SUITE_P(
    Commands, CancelInChooser,
    testing::Values(CancelCase{"OpenSettingFile", kCmdOpenSettingFile, {}},
                    CancelCase{"SaveAllData", kCmdSaveAllData, {}},
                    CancelCase{"SaveShippingData", kCmdSaveShippingData, {}},
                    CancelCase{"OpenLutFile", kCmdOpenLutFile, {}},
                    CancelCase{"SaveLutFile", kCmdSaveLutFile, {MessageResult::No}}),
    [](const testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// --- LUT files ---------------------------------------------------------------------------------

class LutFileRoundTrip : public FileCommandsTest, public testing::WithParamInterface<CameraFamily> {
  protected:
    // GetParam is static in GoogleTest, so it can be called while the base classes are still being
    // built.
    LutFileRoundTrip() : FileCommandsTest(GetParam()) {}

    // Data line i as the file holds it.
    std::string ExpectedLine(int i) const {
        // A monochrome line holds one number. A colour line holds red, green and blue, which are
        // selectors 2, 0 and 1, so entry 1 reads "2007,7,1007" and swapped columns would be
        // noticed.
        if (IsMonochrome(family_)) return std::to_string(Pattern(0, i));
        return std::to_string(Pattern(2, i)) + "," + std::to_string(Pattern(0, i)) + "," +
               std::to_string(Pattern(1, i));
    }
};

TEST_P(LutFileRoundTrip, SavesTheCameraTablesAndOpensThemAgain) {
    FillCameraLuts();
    chooser_.path = PathOf("gamma.csv");
    messages_.answers = {MessageResult::Yes};
    TriggerMenu(*app_.dialog, kCmdSaveLutFile);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, kReadAllQuestion);
    EXPECT_EQ(messages_.shown[0].caption, "Confirm");

    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLf(ReadBytes(chooser_.path), lines)) << "every line ends with CR LF";
    // One header line and then one line for each entry, so entry i is at lines[1 + i].
    ASSERT_EQ(lines.size(), 1u + kLutEntries);
    EXPECT_EQ(lines[0], IsMonochrome(family_) ? "GammaData" : "GammaData (R G B)");
    // Samples both ends and the middle of the table; the line count above already rules out
    // missing entries.
    for (int i : {0, 1, 2047, 4095}) EXPECT_EQ(lines[1 + i], ExpectedLine(i)) << "entry " << i;

    // Change the tool's tables; opening the file brings them back without camera traffic.
    for (int c = 0; c < kLutChannels; ++c) luts_.table(static_cast<LutChannel>(c)).fill(0);
    // Taken only now, because the save above read the whole camera and that traffic must not count
    // against opening.
    const int writes = camera().WriteCount(), reads = camera().ReadCount();
    messages_.shown.clear();
    TriggerMenu(*app_.dialog, kCmdOpenLutFile);
    LutChannel channels[kLutChannels];
    // Fills only the first `count` places of the array, and the loop below must not go past them.
    const int count = LutChannelsOf(family_, channels);
    for (int k = 0; k < count; ++k) {
        ExpectToolTableHoldsPattern(channels[k]);
        // Opening a file must also leave the editor of each loaded channel in View mode.
        EXPECT_EQ(luts_.editor(channels[k]).mode(), LutEditorMode::View);
    }
    EXPECT_EQ(camera().WriteCount(), writes);
    EXPECT_EQ(camera().ReadCount(), reads);
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(chooser_.calls.size(), 2u);
    EXPECT_EQ(chooser_.calls[0].request.filter, "Camera gamm data (*.csv)");
    EXPECT_EQ(chooser_.calls[0].request.folder, fs::current_path().string());
    EXPECT_EQ(chooser_.calls[1].request.filter, "Camera gamma data (*.csv)");
    EXPECT_EQ(chooser_.calls[1].request.folder, folder_.string());  // the last LUT folder
    EXPECT_EQ(chooser_.calls[1].request.defaultExtension, "csv");
}

INSTANTIATE_TEST_SUITE_P(Families, LutFileRoundTrip,
                         testing::Values(CameraFamily::Mono8K, CameraFamily::Color8K));

// The window refuses the LUT files camctl refuses, with one box naming the file and its line,
// and keeps its tables as they were.
TEST_F(FileCommandsTest, OpenLutFileRefusesABadFileAndKeepsTheTables) {
    // Each pair is the file's contents and the start of the expected message; the line number and
    // the path follow it.
    const std::pair<std::string, std::string> files[] = {
        {"GammaData (R G B)\r\n" + std::string(100 * 7, 'x'), "Invalid data value"},
        {"1,2,3\r\n4,5,6\r\n", "Missing header line"},
        {"GammaData (R G B)\r\n1,2,3\r\n1,-1,3\r\n", "Invalid data value \"-1\""},
        {"GammaData (R G B)\r\n1,2,3\r\n", "Too few data: 1 of 4096 entries"},
    };
    // A value that is neither the zero of an untouched table nor the 2 in the green column of the
    // bad files, so both a cleared and a partly loaded table show. The third file is the telling
    // one: its first data line is valid and must still not reach the table.
    luts_.table(LutChannel::Green).fill(17);
    const LutTable before = luts_.table(LutChannel::Green);
    const int writes = camera().WriteCount();
    for (const auto& [text, message] : files) {
        chooser_.path = PathOf("bad.csv");
        WriteBytes(chooser_.path, text);
        messages_.shown.clear();
        TriggerMenu(*app_.dialog, kCmdOpenLutFile);
        ASSERT_EQ(messages_.shown.size(), 1u) << message;
        EXPECT_TRUE(messages_.shown[0].text.starts_with(message)) << messages_.shown[0].text;
        EXPECT_NE(messages_.shown[0].text.find("\nline "), std::string::npos);
        EXPECT_TRUE(messages_.shown[0].text.ends_with(" of " + chooser_.path))
            << messages_.shown[0].text;
        EXPECT_EQ(luts_.table(LutChannel::Green), before) << message;
    }
    EXPECT_EQ(camera().WriteCount(), writes);
}

// The camera holds the pattern while the tool's tables are zero except for one entry, so the
// contents of the file show which of the two was written.
TEST_F(FileCommandsTest, SaveLutAnsweredNoWritesTheToolTablesWithoutCameraTraffic) {
    FillCameraLuts();
    luts_.table(LutChannel::Blue)[5] = 4095;
    const int writes = camera().WriteCount(), reads = camera().ReadCount();
    chooser_.path = PathOf("tool.csv");
    messages_.answers = {MessageResult::No};
    TriggerMenu(*app_.dialog, kCmdSaveLutFile);
    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLf(ReadBytes(chooser_.path), lines));
    ASSERT_EQ(lines.size(), 1u + kLutEntries);
    EXPECT_EQ(lines[1], "0,0,0");
    // Entry 5 after the header line; 4095 stands in the third column because blue comes last.
    EXPECT_EQ(lines[6], "0,0,4095");
    EXPECT_EQ(camera().WriteCount(), writes);
    EXPECT_EQ(camera().ReadCount(), reads);
}

TEST_F(FileCommandsTest, SaveLutStopsWhenTheCameraCannotBeRead) {
    // The camera stops answering only after SetUp has connected, so the failure falls in the table
    // read and not in the connection.
    app_.server->SetFault(sim::Fault::Silent);
    // A short wait, as each unanswered request would otherwise hold up the test for the full
    // timeout.
    files_->lutTransfer().SetTimeout(50);
    chooser_.path = PathOf("never.csv");
    messages_.answers = {MessageResult::Yes};
    TriggerMenu(*app_.dialog, kCmdSaveLutFile);
    // The tables are read before the chooser opens, so a failed read ends the command without
    // asking for a path.
    EXPECT_TRUE(chooser_.calls.empty());
    EXPECT_FALSE(fs::exists(chooser_.path));
    EXPECT_TRUE(app_.dialog->isEnabled());
    // The early way out must restore the wait cursor and the window just as a finished read does.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// --- Reading every LUT table -------------------------------------------------------------------

class LoadAllLut : public FileCommandsTest, public testing::WithParamInterface<MessageResult> {
  protected:
    // A monochrome camera has a single table, which the tool keeps in its green channel, so that
    // is the one to compare.
    LoadAllLut() : FileCommandsTest(CameraFamily::Mono8K) {}
};

TEST_P(LoadAllLut, ReadsTheCameraTablesOnlyOnYes) {
    FillCameraLuts();
    // Counted after the tables are filled, so that for No the count must stay exactly the same.
    const int reads = camera().ReadCount();
    messages_.answers = {GetParam()};
    TriggerMenu(*app_.dialog, kCmdLoadAllLut);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, kReadAllQuestion);
    EXPECT_EQ(messages_.shown[0].caption, "Confirm");
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Question);
    if (GetParam() == MessageResult::Yes) {
        ExpectToolTableHoldsPattern(LutChannel::Green);
    } else {
        EXPECT_EQ(camera().ReadCount(), reads);
        EXPECT_TRUE(AllToolTablesZero());
    }
    EXPECT_TRUE(chooser_.calls.empty());
    EXPECT_TRUE(app_.dialog->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // every wait cursor was restored
}

INSTANTIATE_TEST_SUITE_P(Answers, LoadAllLut,
                         testing::Values(MessageResult::Yes, MessageResult::No),
                         [](const testing::TestParamInfo<MessageResult>& info) {
                             return std::string(info.param == MessageResult::Yes ? "Yes" : "No");
                         });

// Clicks the progress window's Cancel button on the pump call number `at`, as the operator
// would between two entries.
class CancelOnPump : public IEventPump {
  public:
    CancelOnPump(ProgressDialog& progress, int at) : progress_(progress), at_(at) {}
    void PumpEvents() override {
        // The count only rises, so the click happens exactly once; later calls do nothing.
        if (++calls_ != at_) return;
        // Looked up at the moment of the click, when the read is under way and the progress window
        // is in use.
        auto* cancel = FindChildById<QPushButton>(progress_.Window(), ProgressDialog::kCancelId);
        // ASSERT leaves only this function. Without the button the read would run on to its end,
        // and the test would be marked as failed.
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    }

  private:
    ProgressDialog& progress_;
    int at_;
    int calls_ = 0;
};

// A colour camera, whose selector takes more than one value, so putting it back shows.
class LoadAllLutOnColour : public FileCommandsTest {};

// The click on the 100th pump call comes when entries 0 to 99 of the red table have been read.
// Entry 99 must therefore hold (693 + 2000) % 4096 = 2693, while entry 200, which would be 3400,
// is still zero.
TEST_F(LoadAllLutOnColour, CancelKeepsTheEntriesReadAndSetsTheSelectorBack) {
    FillCameraLuts();
    // Red is read with selector 2, so a selector left where the read stopped would differ from
    // this 1. The 17 does the same for the index.
    camera().Set(test::ToolAddress(camera(), cmd::LutSelector), 1);
    camera().Set(test::ToolAddress(camera(), cmd::LutIndex), 17);
    CancelOnPump cancelling(app_.progress, 100);
    app_.host.events = &cancelling;
    messages_.answers = {MessageResult::Yes};
    TriggerMenu(*app_.dialog, kCmdLoadAllLut);
    // The read question and then the cancel report, with no other box between or after them.
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1].text.rfind("Reading the LUT tables was cancelled.", 0), 0u);
    const LutTable& table = luts_.table(LutChannel::Red);
    const int sel = LutSelectorValue(LutChannel::Red);
    EXPECT_EQ(table[99], uint32_t(Pattern(sel, 99))) << "entries read before the cancel stay";
    EXPECT_EQ(table[200], 0u) << "nothing after it was read";
    EXPECT_EQ(Register(cmd::LutSelector), 1);
    EXPECT_EQ(Register(cmd::LutIndex), 17);
    EXPECT_FALSE(app_.progress.IsShown());
    EXPECT_TRUE(app_.dialog->isEnabled());
}

// --- The menu route ----------------------------------------------------------------------------

class OtherCommands : public FileCommandsTest, public testing::WithParamInterface<int> {};

// The file commands take their own menu items only: the others still say they are missing.
TEST_P(OtherCommands, DoNotReachTheFileCommands) {
    const int writes = camera().WriteCount();
    TriggerMenu(*app_.dialog, GetParam());
    EXPECT_TRUE(chooser_.calls.empty());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "This command is not available in this version.");
    EXPECT_EQ(camera().WriteCount(), writes);
}

INSTANTIATE_TEST_SUITE_P(Ids, OtherCommands,
                         testing::Values(kCmdEditUserId, kCmdAbout, kCmdEditSerialNumber,
                                         kCmdCommunicationDialog));

TEST_F(FileCommandsTest, MenuCommandsReachTheFileCommandsThroughTheDialog) {
    chooser_.path = PathOf("menu.cam");
    TriggerMenu(*app_.dialog, kCmdSaveAllData);
    EXPECT_TRUE(fs::exists(chooser_.path));
    TriggerMenu(*app_.dialog, kCmdAbout);
    // One message after two commands proves that the save itself showed nothing and that the box
    // belongs to the second command.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "This command is not available in this version.");
}

// "Help / Save Support Report...": the same archive camctl report writes, for the window's port
// and camera, through the file chooser.
TEST_F(FileCommandsTest, SupportReportHoldsTheCameraOfTheWindow) {
    chooser_.path = PathOf("support.tar.gz");
    TriggerMenu(*app_.dialog, kCmdSaveSupportReport);
    ASSERT_EQ(chooser_.calls.size(), 1u);
    EXPECT_EQ(chooser_.calls[0].request.title, "Save Support Report");
    // The streamed part runs only when the check fails, that is when there is a message, so
    // shown[0] is never read from an empty list.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].text;
    // With sh -c the argument after the script becomes $0, so the path travels as an argument of
    // its own and needs no escaping inside the script.
    const test::ProcessResult listing =
        test::RunProcess("/bin/sh", {"-c", "tar -tzf \"$0\"", chooser_.path});
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    // The line end belongs to each entry, so a longer name that merely begins the same way does
    // not match.
    for (const char* entry : {"camtool-report/doctor.txt\n", "camtool-report/camera.txt\n",
                              "camtool-report/dump.cam\n", "camtool-report/settings.ini\n"})
        EXPECT_NE(listing.out.find(entry), std::string::npos) << entry << " missing from\n"
                                                              << listing.out;
}

TEST_F(FileCommandsTest, SupportReportThatCannotBeWrittenSaysWhy) {
    chooser_.path = PathOf("missing/support.tar.gz");
    TriggerMenu(*app_.dialog, kCmdSaveSupportReport);
    ASSERT_EQ(messages_.shown.size(), 1u);
    // The report has its own wording, "write" where the setting files say "open", with the same
    // reason from the system below it.
    EXPECT_EQ(messages_.shown[0].text,
              chooser_.path + "\nCouldn't write this file\nNo such file or directory");
}

// --- The Qt file chooser -----------------------------------------------------------------------

// Runs `check` on the file dialog once it is shown, then selects `name` and accepts, or rejects
// when `name` is empty or `check` found a fault.
void AnswerFileDialog(std::function<bool(QFileDialog&)> check, const QString& name) {
    // Must be called before the chooser, which returns only once its dialog has closed: the timer
    // fires inside the dialog's own event loop. The lambda keeps copies because this function has
    // long returned by then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check, name] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // Other windows and a dialog not yet visible are passed over; the timer repeats and
            // looks again on its next tick.
            if (!dialog || !dialog->isVisible()) continue;
            // Stopped before the dialog is touched, so that events handled meanwhile cannot answer
            // it a second time. It goes through deleteLater because its own signal is still
            // running.
            timer->stop();
            timer->deleteLater();
            if (!check(*dialog) || name.isEmpty()) return dialog->reject();
            // selectFile leaves the name field alone once it has the focus, so type the name.
            auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
            // Rejecting closes the dialog, so the test fails here instead of waiting in it for
            // ever.
            if (!nameEdit) {
                ADD_FAILURE() << "the file dialog has no name field";
                return dialog->reject();
            }
            nameEdit->setText(name);
            // QFileDialog declares accept as protected, while in QDialog it is public and virtual,
            // hence the cast.
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept runs
            return;
        }
    });
    timer->start(10);
}

struct ChooserCase {
    const char* name;
    bool save;
    const char* selected;  // "" cancels
    const char* expected;  // file name returned; "" for none
};

class QtChooser : public testing::TestWithParam<ChooserCase> {};

TEST_P(QtChooser, ShowsTheRequestAndReturnsTheChoice) {
    const ChooserCase& c = GetParam();
    QTemporaryDir dir;
    // The one file in the folder, needed both for opening and for saving over something that
    // exists.
    WriteBytes(dir.filePath("existing.cam").toStdString(), "x");
    QWidget parent;
    const FileDialogRequest request{"Title", dir.path().toStdString(),
                                    "Camera setting data (*.cam)", "cam"};
    // The checks on the dialog run inside the callback, so if it never ran they would pass
    // unnoticed; this flag rules that out.
    bool checked = false;
    AnswerFileDialog(
        [&](QFileDialog& d) {
            EXPECT_EQ(d.parentWidget(), &parent);
            EXPECT_EQ(d.windowTitle(), "Title");
            EXPECT_EQ(d.directory().absolutePath(), dir.path());
            EXPECT_EQ(d.nameFilters(), QStringList{"Camera setting data (*.cam)"});
            EXPECT_EQ(d.defaultSuffix(), "cam");
            EXPECT_EQ(d.acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(d.fileMode(), c.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
            // Without this the dialog would ask about replacing a file itself.
            EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
            checked = true;
            // Accepting an existing name without this option would open a second question that
            // nobody answers, so a false here makes the helper reject the dialog.
            return d.testOption(QFileDialog::DontConfirmOverwrite);
        },
        QString::fromUtf8(c.selected));
    QtFileChooser chooser;
    const std::string chosen = c.save ? chooser.ChooseSaveFile(&parent, request)
                                      : chooser.ChooseOpenFile(&parent, request);
    EXPECT_TRUE(checked);
    // An empty name must not go through filePath, which would give the folder's path where the
    // chooser returns an empty string.
    const std::string expected = *c.expected ? dir.filePath(c.expected).toStdString() : "";
    EXPECT_EQ(chosen, expected);
}

// "new" does not exist in the folder, which is fine for saving, and comes back as "new.cam"
// through the default suffix. Saving over existing.cam must return at once, as the replace
// question belongs to the file commands.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtChooser,
    testing::Values(ChooserCase{"OpenExisting", false, "existing.cam", "existing.cam"},
                    ChooserCase{"OpenCancelled", false, "", ""},
                    ChooserCase{"SaveOverExistingWithoutItsOwnQuestion", true, "existing.cam",
                                "existing.cam"},
                    ChooserCase{"SaveAddsTheDefaultExtension", true, "new", "new.cam"},
                    ChooserCase{"SaveCancelled", true, "", ""}),
    [](const testing::TestParamInfo<ChooserCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
