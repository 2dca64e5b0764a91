// Setting files against the simulated camera: saving per family, loading with every reading
// rule, verifying, progress, cancel and failed writes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/SettingFile.h"
#include "files/SettingLineText.h"
#include "files/SettingValues.h"
#include "protocol/ControlIds.h"
#include "protocol/ParameterReader.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/SimFixture.h"
#include "support/TempFolder.h"
#include "support/ToolAddress.h"

namespace cam {
namespace {

namespace fs = std::filesystem;
using test::CountLines;
using test::ReadBytes;
using test::WriteBytes;

// Drives saving, loading and verifying of setting files against a simulated camera. The fixture
// opens and identifies the camera, then builds a SettingFile over the session's command object,
// binding table and model. A load carries text from a temporary file to the camera's registers and
// to the table, so the tests look at both sides and at the report of the latest call. Host
// messages, progress and cancelling go through the fake host of the simulation. Tests that expect
// a successful save read the camera first, because a table with unread values is refused.
class SettingFileTest : public testing::Test {
  protected:
    // The family has to be known here, since sim_ is built with it before SetUp runs.
    // Parameterized fixtures pass GetParam().family through this constructor; the other tests get
    // a Mono8K camera.
    explicit SettingFileTest(CameraFamily family = CameraFamily::Mono8K) : sim_(family) {}

    // A fatal assertion in SetUp keeps googletest from running the test body, so no test reaches
    // file_ while it is still null.
    void SetUp() override {
        ASSERT_TRUE(sim_.Open());
        ASSERT_TRUE(sim_.session->Identify());
        // Built only after Identify has succeeded. UnidentifiedCameraSavesNothingAndLoadsNothing
        // changes the family in the session's model after this point and expects file_ to follow
        // it.
        file_ = std::make_unique<SettingFile>(sim_.command(), sim_.session->bindings(),
                                              sim_.session->model(), sim_.fake.host());
    }

    ControlBindingTable& bindings() { return sim_.session->bindings(); }
    // Describes the latest call on file_ only: TextReadsLikeAFile sees applied go from 2 back to 0
    // on a second read. Check it before starting another load, save or verify.
    const SettingFileReport& report() const { return file_->Report(); }
    // Collects the notes in report order, so that one comparison with an expected vector checks
    // their text, their order and that there are no extra ones.
    std::vector<std::string> SkippedNotes() const {
        std::vector<std::string> notes;
        for (const SkippedLine& skipped : report().skipped) notes.push_back(skipped.note);
        return notes;
    }
    // Asks with the camera as well as the command, because an address can depend on the family:
    // black level is at 0x01209050 on the 8k cameras and at 0x0120C050 on Mono16K.
    uint32_t Address(CmdId cmdId) { return test::ToolAddress(sim_.camera(), cmdId); }
    // Looks into the simulated camera itself instead of the binding table, so a test can tell what
    // arrived at the camera from what the table believes.
    int32_t CameraValue(CmdId cmdId) { return sim_.camera().Get(Address(cmdId)); }
    // Fills the table from the camera. WriteSettingFile refuses a table that was not read, so this
    // comes before every save that is meant to succeed.
    void ReadCamera() {
        ReadAllParameters(sim_.command(), bindings(), sim_.session->model(), false,
                          sim_.fake.host());
    }
    // Loads `text` as a file and returns ReadSettingFile's result.
    int Load(const std::string& text) {
        // The name is fixed because expected messages are put together from dir_ / "load.cam", and
        // because a test can verify the same file again after loading it. A second Load in one
        // test overwrites the first file.
        const fs::path path = dir_ / "load.cam";
        WriteBytes(path, text);
        return file_->ReadSettingFile(path.string());
    }

    test::SimFixture sim_;
    test::TempFolder folder_;
    // Initialized from folder_, so it must stay declared after it; members are initialized in
    // declaration order, whatever a constructor lists.
    const fs::path dir_ = folder_.path();
    // A pointer, because the object can only be made once SetUp has identified the camera.
    // Declared last, it is destroyed before the simulation whose parts it was given.
    std::unique_ptr<SettingFile> file_;
};

// --- Saving per family ---------------------------------------------------------------------

struct FamilyCase {
    CameraFamily family;
    // Written to the camera before it is read, because the saved lines depend on it: a Color8K
    // camera saves 60 lines with selector 1 and 51 with selector 0, nine fewer.
    int ccmSelector;
    int lines;
};

class SettingFileFamily : public SettingFileTest, public testing::WithParamInterface<FamilyCase> {
  protected:
    SettingFileFamily() : SettingFileTest(GetParam().family) {}
};

// Goes full circle: save, change camera and table, load, verify, read again, save again. Equal
// bytes at the end show that no value was lost or reformatted on the way through the file, the
// camera and the table.
TEST_P(SettingFileFamily, SavesTheFamilyLinesAndLoadsThemBack) {
    // Must precede ReadCamera, so that the table sees the selector that decides which lines are
    // saved.
    sim_.camera().Set(Address(cmd::CcmSelector), GetParam().ccmSelector);
    ReadCamera();
    const fs::path all = dir_ / "all.cam", shipping = dir_ / "shipping.cam";
    ASSERT_EQ(file_->WriteSettingFile(all.string(), SettingFileVariant::AllData), 1);
    ASSERT_EQ(file_->WriteSettingFile(shipping.string(), SettingFileVariant::ShippingData), 1);
    const std::string saved = ReadBytes(all);
    EXPECT_EQ(CountLines(saved), GetParam().lines);
    EXPECT_EQ(saved, ReadBytes(shipping));  // no factory rows in the table as built
    // Checks the byte before each line feed, so a bare LF anywhere in the file fails. The
    // assertion stops at the first one and prints its offset instead of repeating the failure for
    // each line.
    for (size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1)) {
        ASSERT_EQ(saved[at - 1], '\r') << "line end at " << at;
    }

    // Change the camera and the table, load the file, and the camera holds the file again.
    sim_.camera().Set(Address(cmd::Width), 4096);
    // The table is changed along with the camera. If it still held 8192, the check of the
    // committed value after the load could pass without the load having touched the table.
    bindings().SetDataValue(ctrl::Width, 4096);
    ASSERT_EQ(file_->ReadSettingFile(all.string()), 1);
    EXPECT_EQ(report().failedWrites, 0);
    EXPECT_EQ(CameraValue(cmd::Width), 8192);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::Width), 8192);
    std::vector<SettingMismatch> mismatches;
    ASSERT_EQ(file_->VerifySettingFile(all.string(), mismatches), 1);
    // googletest evaluates the streamed text only when the check fails, so front() is never called
    // on an empty vector here. Other tests rely on the same behaviour for skipped.front() and
    // messages[0].
    EXPECT_TRUE(mismatches.empty()) << mismatches.front().addressText;

    // Reading the camera again saves the same bytes.
    ReadCamera();
    ASSERT_EQ(file_->WriteSettingFile(all.string(), SettingFileVariant::AllData), 1);
    EXPECT_EQ(ReadBytes(all), saved);
}

// Color8K appears twice because its line count changes with the selector. The counts are exact, so
// adding or removing a saved row for a family means changing its number here.
INSTANTIATE_TEST_SUITE_P(Families, SettingFileFamily,
                         testing::Values(FamilyCase{CameraFamily::Mono8K, 0, 42},
                                         FamilyCase{CameraFamily::Mono16K, 0, 44},
                                         FamilyCase{CameraFamily::Color8K, 1, 60},
                                         FamilyCase{CameraFamily::Color8K, 0, 51}));

// Fixes the order of the first rows and the line format together: an upper-case address with 0x,
// an equals sign without blanks, a decimal value, then CR LF. On a mismatch the first 80
// characters are printed.
TEST_F(SettingFileTest, Mono8KFileBeginsWithBinningOffsetAndWidth) {
    ReadCamera();
    const std::string text = file_->Contents(SettingFileVariant::AllData);
    EXPECT_TRUE(
        text.starts_with("0x01302040=1\r\n0x01302044=0\r\n0x01303048=0\r\n0x01303040=8192\r\n"))
        << text.substr(0, 80);
}

TEST_F(SettingFileTest, NegativeValuesAreWrittenSigned) {
    // Set in the table without reading the camera. Contents still builds the text from such a
    // table; it is WriteSettingFile that refuses values that were not read.
    bindings().SetDataValue(ctrl::BlackLevel, -12);  // Black Level, command 56
    const std::string line = sim_.command().table().GetCmdAddressText(cmd::BlackLevel) + "=-12\r\n";
    EXPECT_NE(file_->Contents(SettingFileVariant::AllData).find(line), std::string::npos);
}

// --- Reading rules -------------------------------------------------------------------------

struct LineCase {
    const char* fault;
    std::string text;
    // 8192 is the width the simulated camera starts with, so a case expecting 8192 says that its
    // Width line was not applied.
    int expectedWidth;    // camera and table value of Width afterwards
    // Empty means that the host must have been shown no message at all, which is checked too.
    std::string message;  // "{file}" stands for the loaded file's path
};

class SettingFileLine : public SettingFileTest, public testing::WithParamInterface<LineCase> {};

// The load returns 1 in each of these cases: a line that is passed over does not make the load
// fail. Width is checked in the camera and in the table, since a load has to update both.
TEST_P(SettingFileLine, AppliesOrSkipsTheLine) {
    const LineCase& c = GetParam();
    EXPECT_EQ(Load(c.text), 1);
    EXPECT_EQ(CameraValue(cmd::Width), c.expectedWidth) << c.fault;
    EXPECT_EQ(bindings().GetDataValue(ctrl::Width), c.expectedWidth) << c.fault;
    if (!c.message.empty()) {
        // A fatal assertion, because messages[0] is read below and would be out of bounds if no
        // message had arrived.
        ASSERT_EQ(sim_.fake.messages.size(), 1u) << c.fault;
        std::string message = c.message;
        // The temporary folder is known only at run time, after the parameter list was built, so
        // the path is put in here. The replaced length 6 is the length of "{file}".
        const size_t file = message.find("{file}");
        if (file != std::string::npos) message.replace(file, 6, (dir_ / "load.cam").string());
        EXPECT_EQ(sim_.fake.messages[0].text, message);
    } else {
        EXPECT_TRUE(sim_.fake.messages.empty()) << c.fault << ": " << sim_.fake.messages[0].text;
    }
}

// Lines are read in pieces of at most 255 characters. With 255 x's in front, the first piece is
// full and the second starts at 0x01303040, so Width becomes 4096. With 250 x's, the first piece
// also takes "0x013" and the second starts with "03040=4096", which is plain text, so Width stays
// 8192. The exposure line after it keeps the file from being refused for having no setting lines.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingFileLine,
    testing::Values(
        LineCase{"plain line", "0x01303040=4096\r\n", 4096, ""},
        LineCase{"LF alone", "0x01303040=4096\n", 4096, ""},
        LineCase{"CR alone ends a line too", "0x0100101C=7777\r0x01303040=4096\r0x01102048=4096\r",
                 4096, ""},
        LineCase{"no line end at all", "0x01303040=4096", 4096, ""},
        LineCase{"blanks around =", "0x01303040 = 4096\r\n", 4096, ""},
        LineCase{"&H value", "0x01303040=&H1000\r\n", 4096, ""},
        LineCase{"0x value, as camctl write takes it", "0x01303040=0x1000\r\n", 4096, ""},
        LineCase{"UTF-8 byte order mark before the first line",
                 "\xEF\xBB\xBF"
                 "0x01303040=4096\r\n",
                 4096, ""},
        LineCase{"lower-case address", "0x01303040=4096\r\n0x01204c00=1\r\n", 4096, ""},
        LineCase{"unknown address", "0x0FFFFFF0=1\r\n0x01303040=4096\r\n", 4096, ""},
        LineCase{"a comment naming a setting", "# 0x01303040=2048\r\n0x01303040=4096\r\n", 4096,
                 ""},
        LineCase{"a note with a feature name", "Width=2048\r\n0x01303040=4096\r\n", 4096, ""},
        LineCase{"0x without a digit", "0xW=2048\r\n0x01303040=4096\r\n", 4096, ""},
        LineCase{"blanks within the address", "0x0130 3040=4096\r\n", 4096, ""},
        LineCase{"area register without a row", "0x01600310=2\r\n0x01303040=4096\r\n", 4096,
                 "Unexpected error occurred in ToCtrlId(): Command id is 110\n"
                 "command 110 (FlashArea) is bound to no control (line 1 of {file})"},
        LineCase{"duplicate: the later value wins", "0x01303040=2048\r\n0x01303040=4096\r\n", 4096,
                 ""},
        LineCase{"piece over 255 characters: the address starts the second piece",
                 std::string(255, 'x') + "0x01303040=4096\r\n", 4096, ""},
        LineCase{"piece over 255 characters: the address is cut in two",
                 std::string(250, 'x') + "0x01303040=4096\r\n0x01001010=5000\r\n", 8192, ""}));

// What makes a line a setting line: blanks aside, it starts like a register address.
struct SplitCase {
    const char* line;
    bool isSetting;
    // False together with isSetting true is the combination that makes a load refuse the whole
    // file, as the SettingFileNoEquals cases show.
    bool hasEquals;
    // Empty for a line that is no setting. Without an equals sign it holds the whole line with its
    // blanks removed, so "0x01001010 5000" gives "0x010010105000".
    const char* address;
    const char* value;
};

class SettingLineRule : public testing::TestWithParam<SplitCase> {};

// Needs no camera: the split looks at the text alone. Whether the address names a register and
// whether the value is a number are decided later, during a load or verify.
TEST_P(SettingLineRule, TellsSettingLinesFromText) {
    const SplitCase& c = GetParam();
    const SettingLineText split = SplitSettingLine(c.line);
    EXPECT_EQ(split.isSetting, c.isSetting);
    EXPECT_EQ(split.hasEquals, c.hasEquals);
    EXPECT_EQ(split.address, c.address);
    EXPECT_EQ(split.value, c.value);
}

// Blanks go first and the first equals sign splits what is left: " \t0x01303040 = 40 96" becomes
// "0x01303040=4096", and "0x01303040=4096=1" keeps "4096=1" as its value. A line counts as a
// setting only if at least one hexadecimal digit follows the 0x, which is why "0x=5" and "0xG1=5"
// are plain text.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingLineRule,
    testing::Values(
        SplitCase{"0x01303040=4096\r\n", true, true, "0x01303040", "4096"},
        SplitCase{" \t0x01303040 = 40 96\n", true, true, "0x01303040",
                  "4096"},                                               // blanks mean nothing
        SplitCase{"0X0100101c=1", true, true, "0X0100101c", "1"},        // judged later, not here
        SplitCase{"0x01001010?abc", true, false, "0x01001010?abc", ""},  // "?" is no "="
        SplitCase{"0x01001010 5000\r\n", true, false, "0x010010105000", ""},
        SplitCase{"0x1", true, false, "0x1", ""},
        SplitCase{"0x01303040=4096=1", true, true, "0x01303040", "4096=1"},  // the value holds it
        SplitCase{"# 0x01303040=4096", false, false, "", ""},                // a comment stays one
        SplitCase{"Width=4096", false, false, "", ""},
        SplitCase{"0x=5", false, false, "", ""},  // no digit after 0x
        SplitCase{"0xG1=5", false, false, "", ""}, SplitCase{"x0x01303040=1", false, false, "", ""},
        SplitCase{"\r\n", false, false, "", ""}));

// --- Lines passed over or refused ---------------------------------------------------------------

struct SkipCase {
    const char* fault;
    std::string line;  // line 2 of the file, between two lines that are written
    std::string note;
};

class SettingFileSkip : public SettingFileTest, public testing::WithParamInterface<SkipCase> {};

// A line that names no register, or a value outside the feature's range, is passed over with its
// line number and why; the lines around it are written and counted.
TEST_P(SettingFileSkip, NamesTheLineAndWritesTheRest) {
    const SkipCase& c = GetParam();
    // Taken after SetUp, so writes made while opening and identifying the camera do not count. The
    // later difference of exactly 2 shows that the skipped line sent nothing.
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01303040=4096\r\n" + c.line + "\r\n0x01001010=5000\r\n"), 1) << c.fault;
    // Comparing the whole vector also fails when a good neighbouring line is skipped, or when one
    // line is noted twice.
    EXPECT_EQ(SkippedNotes(), std::vector<std::string>{c.note}) << c.fault;
    EXPECT_EQ(report().applied, 2) << c.fault;
    EXPECT_EQ(sim_.camera().WriteCount(), writes + 2) << c.fault;
    EXPECT_EQ(CameraValue(cmd::Width), 4096) << c.fault;
    EXPECT_EQ(CameraValue(cmd::ExposureTime), 5000) << c.fault;
    EXPECT_TRUE(sim_.fake.messages.empty()) << c.fault << ": the front end tells it";
}

// Cut to 32 bits, 0x101303040 would be 0x01303040 and would write Width, so an address that is too
// long must match nothing. 3000000000 would be -1294967296 as a signed 32-bit number; the note
// quotes the file's own text so that the user can find it. The spelling hint appears only if the
// corrected address exists: 0x0100101c gets one, 0x0badf00d does not.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingFileSkip,
    testing::Values(SkipCase{"unknown address", "0x0BADF00D=1", "line 2: no register 0x0BADF00D"},
                    SkipCase{"lower-case letters", "0x0100101c=9000",
                             "line 2: no register 0x0100101c (addresses are written in upper case: "
                             "0x0100101C)"},
                    SkipCase{
                        "upper-case X", "0X0100101C=9000",
                        "line 2: no register 0X0100101C (addresses are written as 0x0100101C)"},
                    SkipCase{"a leading zero missing", "0x100101C=9000",
                             "line 2: no register 0x100101C (addresses are written as 0x0100101C)"},
                    SkipCase{"lower-case letters of no register", "0x0badf00d=1",
                             "line 2: no register 0x0badf00d"},
                    SkipCase{"more than 32 bits of address", "0x101303040=1",
                             "line 2: no register 0x101303040"},
                    SkipCase{"3000000000 shown as written, not negative", "0x0100101C=3000000000",
                             "line 2: Internal Line Rate 3000000000 is outside 0..2147483647"},
                    SkipCase{"-1 for a feature without negative values", "0x0100101C=-1",
                             "line 2: Internal Line Rate -1 is outside 0..2147483647"},
                    SkipCase{"hexadecimal shown as written", "0x01303040=0x4000",
                             "line 2: Width 0x4000 is outside 32..8192"}));

// A feature that takes negative values reads the 32 bits as signed: all bits set is -1.
TEST_F(SettingFileTest, SignedFeatureTakesAllBitsSetAsMinusOne) {
    // Black Level's range is -4095..4095. Taken as unsigned, 4294967295 would lie outside it and
    // be skipped; as a signed value it is -1 and is written.
    EXPECT_EQ(Load("0x01209050=4294967295\r\n"), 1);
    EXPECT_TRUE(report().skipped.empty()) << report().skipped.front().note;
    EXPECT_EQ(bindings().GetDataValue(ctrl::BlackLevel), -1);
    EXPECT_EQ(CameraValue(cmd::BlackLevel), -1);
}

struct NoEqualsCase {
    const char* fault;
    std::string line;
    // The line as the message quotes it. Outer blanks are dropped and inner ones kept, and a
    // control byte is spelled as an escape so that the message stays readable.
    std::string shown;
};

class SettingFileNoEquals : public SettingFileTest,
                            public testing::WithParamInterface<NoEqualsCase> {};

// A setting line without "=" holds no value: the whole file is refused before its first write,
// as for a value that is no number, and the line is named as it stands.
TEST_P(SettingFileNoEquals, RefusesTheWholeFileAndNamesTheLine) {
    const NoEqualsCase& c = GetParam();
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01303040=4096\r\n# note\r\n" + c.line + "\r\n"), 0) << c.fault;
    EXPECT_EQ(report().fault, SettingFileFault::BadValue) << c.fault;
    EXPECT_EQ(report().faultLine, 3) << c.fault;
    EXPECT_EQ(sim_.camera().WriteCount(), writes) << c.fault;
    EXPECT_EQ(report().faultText, (dir_ / "load.cam").string() + " line 3: " + c.shown +
                                      " has no \"=\" (a setting line is 0xADDRESS=VALUE)\n"
                                      "Nothing was written");
}

// 0x0BADF00D without an equals sign refuses the file, while the same address with one is only
// skipped: the missing value is judged before the address. The string with the control byte is
// written in two parts because a hexadecimal escape in C++ would take the digits of 5000 into
// itself.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingFileNoEquals,
    testing::Values(
        NoEqualsCase{"a question mark (was written as 0)", "0x01001010?abc", "\"0x01001010?abc\""},
        NoEqualsCase{"a blank (was passed over)", "0x01001010 5000", "\"0x01001010 5000\""},
        NoEqualsCase{"the address alone", "  0x01001010\t", "\"0x01001010\""},
        NoEqualsCase{"an address of no register", "0x0BADF00D 1", "\"0x0BADF00D 1\""},
        NoEqualsCase{"a control byte",
                     "0x01001010\x01"
                     "5000",
                     "\"0x01001010\\x015000\""}));

struct OtherFamilyCase {
    CameraFamily family;
    std::string line;
};

class SettingFileOtherFamilyAddress : public SettingFileTest,
                                      public testing::WithParamInterface<OtherFamilyCase> {
  protected:
    SettingFileOtherFamilyAddress() : SettingFileTest(GetParam().family) {}
};

// The four registers at addresses of Mono16K's own name a register of another family on the
// 8k cameras (and the 8k addresses on a Mono16K camera): a file for another camera, not a line
// that names no register.
TEST_P(SettingFileOtherFamilyAddress, IsAnotherFamilysLine) {
    const int writes = sim_.camera().WriteCount();
    // The second line is valid for all the families tested. It shows that the load carries on
    // after the foreign line, and it accounts for the single write expected below.
    EXPECT_EQ(Load(GetParam().line + "\r\n0x01001010=5000\r\n"), 1);
    EXPECT_TRUE(report().skipped.empty()) << report().skipped.front().note;
    // Foreign lines are reported by line number in a list of their own and must not show up among
    // the skipped notes, which the check before this one confirms.
    EXPECT_EQ(report().otherFamilyLines, std::vector<int>{1});
    EXPECT_EQ(sim_.camera().WriteCount(), writes + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Families, SettingFileOtherFamilyAddress,
    testing::Values(OtherFamilyCase{CameraFamily::Mono8K, "0x0120C050=5"},  // Mono16K black level
                    OtherFamilyCase{CameraFamily::Color8K, "0x0120C054=1"},
                    OtherFamilyCase{CameraFamily::Mono16K, "0x01209050=5"}));  // 8k black level

// The line names a known register, so the file is accepted and the load returns 1, yet neither the
// camera nor the table takes the 5. No message and no write may result.
TEST_F(SettingFileTest, MasterFileZeroLineIsIgnoredWithoutWriting) {
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01204C08=5\r\n"), 1);
    EXPECT_EQ(sim_.camera().WriteCount(), writes);
    EXPECT_EQ(bindings().GetDataValue(ctrl::LutIndex), 0);
    EXPECT_TRUE(sim_.fake.messages.empty());
}

// A register no control is bound to is skipped; the message names the line and the file it
// came from, in a load and in a verify alike.
TEST_F(SettingFileTest, UnboundRegisterIsSkippedAndItsLineNamed) {
    const std::string text = "0x01303040=4096\r\n# flash area\r\n0x01600310=2\r\n";
    const std::string firstLine = "Unexpected error occurred in ToCtrlId(): Command id is 110\n";
    const std::string unbound = "command 110 (FlashArea) is bound to no control";
    // The name is used for messages only; no file called mem.cam exists in this test.
    EXPECT_EQ(file_->ReadSettingText("mem.cam", text), 1);
    EXPECT_EQ(report().applied, 1);
    ASSERT_EQ(sim_.fake.messages.size(), 1u);
    EXPECT_EQ(sim_.fake.messages[0].text, firstLine + unbound + " (line 3 of mem.cam)");

    const fs::path path = dir_ / "verify.cam";
    WriteBytes(path, text);
    std::vector<SettingMismatch> mismatches;
    EXPECT_EQ(file_->VerifySettingFile(path.string(), mismatches), 1);
    EXPECT_EQ(report().compared, 1);
    // The fake host keeps messages from earlier calls, so the verify's message is the second one.
    ASSERT_EQ(sim_.fake.messages.size(), 2u);
    EXPECT_EQ(sim_.fake.messages[1].text,
              firstLine + unbound + " (line 3 of " + path.string() + ")");
}

// Repeated lines are not merged before writing. The camera receives 4096 and then 2048, two
// writes, and the last value stays in the camera and in the committed table.
TEST_F(SettingFileTest, DuplicateLinesAreBothWrittenInFileOrder) {
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01303040=4096\r\n0x01303040=2048\r\n"), 1);
    EXPECT_EQ(sim_.camera().WriteCount(), writes + 2);
    EXPECT_EQ(CameraValue(cmd::Width), 2048);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::Width), 2048);
}

TEST_F(SettingFileTest, CommandsOfAnotherFamilyAreNotAppliedAndNamed) {
    // Command 54 (post divider) and the colour matrix are not read on a Mono8K camera.
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01006064=7\r\n0x01303040=4096\r\n0x01202040=1024\r\n"), 1);
    EXPECT_EQ(sim_.camera().WriteCount(), writes + 1);
    // The table keeps its 1 instead of the file's 7: a line of another family changes neither the
    // camera nor the table.
    EXPECT_EQ(bindings().GetDataValue(ctrl::LineTriggerPostDivider), 1);
    EXPECT_TRUE(sim_.fake.messages.empty());
    EXPECT_EQ(report().applied, 1);
    EXPECT_EQ(report().otherFamilyLines, (std::vector<int>{1, 3}));
}

// The table takes the file's value, but a write the camera refused leaves the camera's value
// unknown: the window shows it empty and a save refuses it until it is read again.
TEST_F(SettingFileTest, FailedWriteTakesTheFileValueAsUnknown) {
    // Makes the values known first, so that the later IsKnown check can be false only because of
    // the refused write.
    ReadCamera();
    sim_.server->SetFault(sim::Fault::NoEquals);
    EXPECT_EQ(Load("\r\n0x01001010=5000\r\n0x01303040=4096\r\n"), 1);
    sim_.server->SetFault(sim::Fault::None);
    EXPECT_EQ(report().failedWrites, 2) << "refusals are no silence: the load goes on";
    EXPECT_EQ(report().firstFailedLine, 2);
    EXPECT_EQ(report().applied, 0);
    EXPECT_EQ(bindings().GetDataValue(ctrl::ExposureTime), 5000);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::ExposureTime), 5000);
    EXPECT_FALSE(bindings().IsKnown(ctrl::ExposureTime));
    EXPECT_NE(CameraValue(cmd::ExposureTime), 5000);
    // The other values were read from the camera, so the values left unknown by the refused writes
    // are enough to block the save.
    EXPECT_EQ(file_->WriteSettingFile((dir_ / "after.cam").string(), SettingFileVariant::AllData),
              0);
    EXPECT_EQ(report().fault, SettingFileFault::NotRead);
}

TEST_F(SettingFileTest, LoadShowsCommitsAndClosesTheProgressInOrder) {
    std::vector<std::string> steps;
    // SetDataValue leaves the committed value at 0, which lets the hook below see whether the
    // commit has already happened.
    bindings().SetDataValue(ctrl::ExposureTime, 1234);
    file_->hooks().showAllValues = [&] {
        steps.push_back("show");
        EXPECT_EQ(bindings().GetCommittedValue(ctrl::ExposureTime), 0);  // not committed yet
    };
    // Runs last: by then the progress display must be closed, so that work started from this hook
    // does not run under it.
    file_->hooks().afterLoad = [&] {
        steps.push_back("after");
        EXPECT_EQ(sim_.fake.progressClosed, 1);
    };
    EXPECT_EQ(Load("0x01303040=4096\r\n"), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"show", "after"}));
    // Exposure Time is not in the file, yet its pending 1234 is committed: a load commits the
    // table's other pending values along with those it read.
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::ExposureTime), 1234);
    EXPECT_EQ(sim_.fake.progressTitles,
              (std::vector<std::string>{"Now, reading camera setting file."}));
}

// A file that names no register (empty, another encoding, binary, only comments, one endless
// line) is refused before anything happens: nothing is written, shown or committed.
struct EmptyCase {
    const char* what;
    std::string text;
};

class SettingFileWithoutSettings : public SettingFileTest,
                                   public testing::WithParamInterface<EmptyCase> {};

TEST_P(SettingFileWithoutSettings, IsRefusedBeforeAnythingChanges) {
    const std::string path = (dir_ / "load.cam").string();
    bool shown = false;
    file_->hooks().showAllValues = [&] { shown = true; };
    // An uncommitted change. If a refused load still committed the table, the committed value
    // would become 1234 instead of staying 0.
    bindings().SetDataValue(ctrl::ExposureTime, 1234);
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load(GetParam().text), 0) << GetParam().what;
    EXPECT_EQ(report().fault, SettingFileFault::NoSettingLines);
    EXPECT_EQ(report().faultText, "no setting lines in " + path);
    EXPECT_TRUE(sim_.fake.messages.empty()) << "the front end tells it";
    EXPECT_EQ(sim_.camera().WriteCount(), writes);
    EXPECT_FALSE(shown);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::ExposureTime), 0);
    EXPECT_TRUE(sim_.fake.progressTitles.empty());

    std::vector<SettingMismatch> mismatches;
    // Verifies the file that Load has just left at the same path, so verify and load must agree
    // that there is nothing to compare.
    EXPECT_EQ(file_->VerifySettingFile(path, mismatches), 0);
    EXPECT_EQ(report().compared, 0);
}

// Builds little-endian UTF-16: the byte order mark FF FE, then each character followed by a zero
// byte. This holds for ASCII input only. A line that began with "0x" now has a zero byte between
// the two characters, so it no longer starts like an address.
std::string Utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";
    for (char c : ascii) text += std::string(1, c) + '\0';
    return text;
}

// The binary case and the long line both contain an equals sign, so an equals sign alone must not
// make a setting line. The binary string is split after its first byte because the following E is
// a hexadecimal digit and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SettingFileWithoutSettings,
    testing::Values(EmptyCase{"empty", ""}, EmptyCase{"line ends only", "\r\n\n\r"},
                    EmptyCase{"comments", "# camera of line 3\r\n; saved 2024\r\n"},
                    EmptyCase{"UTF-16", Utf16("0x01303040=4096\r\n0x01001010=5000\r\n")},
                    EmptyCase{"binary", test::Bytes("\x7F"
                                                    "ELF\x02\x01\x01\0\0=\xFF\x10")},
                    EmptyCase{"one line without an end", std::string(100000, 'x') + "=1"}));

TEST_F(SettingFileTest, FileWithMoreSettingLinesThanACameraHasIsRefused) {
    std::string text;
    // The <= makes one line more than the limit: 10001 lines for a limit of 10000. Every line
    // names the same register, so it is lines that are counted and not distinct addresses.
    for (long long i = 0; i <= SettingFile::kMaxSettingLines; ++i) text += "0x01303040=4096\n";
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load(text), 0);
    EXPECT_EQ(report().fault, SettingFileFault::TooManyLines);
    EXPECT_EQ(report().settingLines, SettingFile::kMaxSettingLines + 1);
    EXPECT_EQ(sim_.camera().WriteCount(), writes);
    EXPECT_EQ(report().faultText, "too many setting lines in " + (dir_ / "load.cam").string() +
                                      " (10001; at most 10000)");
}

// Text in memory (the fuzz target's way in) is read with the same rules as a file.
TEST_F(SettingFileTest, TextReadsLikeAFile) {
    EXPECT_EQ(file_->ReadSettingText("mem.cam", "0x01303040=4096\r0x01001010=5000"), 1);
    EXPECT_EQ(CameraValue(cmd::Width), 4096);
    EXPECT_EQ(CameraValue(cmd::ExposureTime), 5000);
    EXPECT_EQ(report().applied, 2);
    // A second read on the same object starts a fresh report; the 2 applied lines of the first
    // read must not remain.
    EXPECT_EQ(file_->ReadSettingText("mem.cam", "# nothing\n"), 0);
    EXPECT_EQ(report().fault, SettingFileFault::NoSettingLines);
    EXPECT_EQ(report().applied, 0);
    EXPECT_EQ(report().faultText, "no setting lines in mem.cam");
}

TEST_F(SettingFileTest, CountsSettingAndAppliedLines) {
    // Line 2 names a command of another family, line 3 a register without a row.
    EXPECT_EQ(Load("0x01303040=4096\r\n0x01006064=7\r\n0x01600310=1\r\n0x01001010=5000\r\n"), 1);
    EXPECT_EQ(report().settingLines, 4);
    EXPECT_EQ(report().applicable, 2);
    EXPECT_EQ(report().applied, 2);
    EXPECT_EQ(report().failedWrites, 0);
    EXPECT_EQ(report().firstFailedLine, 0);
}

TEST_F(SettingFileTest, ProgressCountsLinesInPieces) {
    // Four pieces: two lines, a 300-character line that counts twice.
    const std::string longLine(300, 'x');
    // The 300 characters are read as 255 and then 45, so there are 1 + 2 + 1 = 4 pieces. Progress
    // is given before each piece as the share already done: 0/4, 1/4, 2/4 and 3/4, hence 75 and
    // not 100 at the end.
    EXPECT_EQ(Load("0x01303040=4096\r\n" + longLine + "\r\n0x01001010=5000\r\n"), 1);
    EXPECT_EQ(sim_.fake.progress, (std::vector<int>{0, 25, 50, 75}));
}

// The line breaks in the middle of the third setting: it and every one after it fail at once,
// the table still takes every value of the file, and the first failure's line is known.
TEST_F(SettingFileTest, LineThatBreaksMidFileCountsTheLostWrites) {
    const std::string first = "wr 0x01303040 4096\r\n", second = "wr 0x01001010 5000\r\n";
    // Each of the two requests is 20 bytes long, so the line breaks after 44 bytes: both get
    // through whole and the third stops after "wr 0". The strings must match the requests exactly,
    // or the break would fall at another place.
    test::FailingTransport& line = sim_.BreakLineAfter(first.size() + second.size() + 4);
    EXPECT_EQ(Load("0x01303040=4096\r\n0x01001010=5000\r\n0x01203C00=200\r\n"
                   "0x0100101C=9000\r\n"),
              1);
    EXPECT_EQ(report().failedWrites, 2);
    EXPECT_EQ(report().firstFailedLine, 3);
    EXPECT_EQ(report().applicable, 4);
    EXPECT_EQ(report().applied, 2) << "only the writes the camera confirmed";
    EXPECT_EQ(line.failedWrites(), 2);
    EXPECT_EQ(CameraValue(cmd::Width), 4096);
    EXPECT_EQ(CameraValue(cmd::ExposureTime), 5000);
    // The camera keeps its old 100 while the table below holds the file's 200, so after a broken
    // line the two can differ until the camera is read again.
    EXPECT_EQ(CameraValue(cmd::Gamma), 100);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::Gamma), 200);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::InternalLineRate), 9000);
}

TEST_F(SettingFileTest, CancelStopsBeforeTheNextLine) {
    sim_.fake.cancelAfter = 1;  // after the first line's progress
    // Cancelling gives 0, but it undoes nothing: Width was already written and stays in the
    // camera, and its value is committed in the table. Exposure Time keeps the 4000 the table had
    // before.
    EXPECT_EQ(Load("0x01303040=4096\r\n0x01001010=5000\r\n"), 0);
    EXPECT_EQ(CameraValue(cmd::Width), 4096);
    EXPECT_EQ(bindings().GetDataValue(ctrl::ExposureTime), 4000);
    EXPECT_EQ(sim_.fake.progressClosed, 1);
    EXPECT_EQ(bindings().GetCommittedValue(ctrl::Width), 4096);
}

TEST_F(SettingFileTest, MissingFileReportsAndChangesNothing) {
    const std::string path = (dir_ / "none.cam").string();
    EXPECT_EQ(file_->ReadSettingFile(path), 0);
    EXPECT_EQ(report().fault, SettingFileFault::Open);
    EXPECT_EQ(report().faultText, path + "\nCouldn't open this file\nNo such file or directory");
    EXPECT_TRUE(sim_.fake.messages.empty()) << "the front end tells it";
    EXPECT_TRUE(sim_.fake.progressTitles.empty());
}

TEST_F(SettingFileTest, FolderIsNoFileToRead) {
    // On Linux a folder can be opened for reading and fails only when it is read, so a successful
    // open alone does not prove that there is a file. The user gets the same form of message as
    // for a missing file.
    EXPECT_EQ(file_->ReadSettingFile(dir_.string()), 0);
    EXPECT_EQ(report().faultText, dir_.string() + "\nCouldn't open this file\nIs a directory");
}

TEST_F(SettingFileTest, VerifyReportsEachDifferingRegisterOnce) {
    EXPECT_EQ(Load("0x01303040=4096\r\n0x01001010=5000\r\n"), 1);
    // Changed directly in the camera, so the table still holds 5000. The mismatch is found only if
    // the verify reads the register instead of trusting the table.
    sim_.camera().Set(Address(cmd::ExposureTime), 4500);
    const fs::path path = dir_ / "check.cam";
    // Width is listed twice and its last value counts: 4096 equals the camera's value, so the
    // earlier 2000 is no mismatch. That leaves Exposure Time, with 5000 in the file and 4500 in
    // the camera.
    WriteBytes(path, "0x01303040=2000\r\n0x01303040=4096\r\n0x01001010=5000\r\n0x01600310=1\r\n");
    std::vector<SettingMismatch> mismatches;
    ASSERT_EQ(file_->VerifySettingFile(path.string(), mismatches), 1);
    ASSERT_EQ(mismatches.size(), 1u);
    EXPECT_EQ(mismatches[0].addressText, "0x01001010");
    EXPECT_EQ(mismatches[0].fileValue, 5000);
    EXPECT_EQ(mismatches[0].cameraValue, 4500);
    EXPECT_EQ(report().compared, 2);  // Width once, Exposure Time; the area register has no row
}

// A verify passes over the lines a load would pass over, and lists them; they are not compared.
TEST_F(SettingFileTest, VerifyListsTheLinesALoadWouldSkip) {
    const fs::path path = dir_ / "check.cam";
    // Width 16384 differs from the camera's value but is out of range for this family, so it goes
    // to the skipped notes and not to the mismatches. Exposure Time matches and is the one
    // register compared.
    WriteBytes(path, "0x01303040=16384\r\n0x0BADF00D=1\r\n0x01001010=4000\r\n");
    std::vector<SettingMismatch> mismatches;
    ASSERT_EQ(file_->VerifySettingFile(path.string(), mismatches), 1);
    EXPECT_TRUE(mismatches.empty()) << mismatches.front().addressText;
    EXPECT_EQ(report().compared, 1);
    EXPECT_EQ(SkippedNotes(), (std::vector<std::string>{"line 1: Width 16384 is outside 32..8192",
                                                        "line 2: no register 0x0BADF00D"}));
}

// The values a file leaves in the registers, without a camera's judgement: another family's own
// addresses name their feature, a line that names no register is listed.
TEST_F(SettingFileTest, FileValuesListTheLinesThatNameNoRegister) {
    const fs::path path = dir_ / "values.cam";
    // The camera here is Mono8K, yet the Mono16K address still gives Black Level. No range is
    // applied either: 3000000000 is kept as the same 32 bits, which read as signed are
    // -1294967296.
    WriteBytes(path, "0x0BADF00D=1\r\n0x0120C050=7\r\n0x01001010=3000000000\r\n");
    SettingValues values;
    ASSERT_EQ(file_->ReadSettingValues(path.string(), values), 1);
    EXPECT_EQ(values, (SettingValues{{cmd::BlackLevel, 7},
                                     {cmd::ExposureTime, static_cast<int32_t>(3000000000u)}}));
    EXPECT_EQ(SkippedNotes(), std::vector<std::string>{"line 1: no register 0x0BADF00D"});
}

// --- Unidentified camera -------------------------------------------------------------------

TEST_F(SettingFileTest, UnidentifiedCameraSavesNothingAndLoadsNothing) {
    // Changed after SetUp, because the fixture needs an identified camera to start with. With no
    // family no row applies, so the saved text is empty and the load returns 1 without a write.
    sim_.session->model().family = CameraFamily::Unidentified;
    EXPECT_EQ(file_->Contents(SettingFileVariant::AllData), "");
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01303040=4096\r\n"), 1);
    EXPECT_EQ(sim_.camera().WriteCount(), writes);
}

// --- Writing safely ------------------------------------------------------------------------

TEST_F(SettingFileTest, FailedWriteLeavesThePreviousFile) {
    ReadCamera();
    const fs::path path = dir_ / "keep.cam";
    WriteBytes(path, "previous\r\n");
    // A file-size limit stands for a full disk: the write fails part-way.
    int result = 0;
    {
        // The braces end the limit before the files are checked. 100 bytes is too little in any
        // case: the Mono8K file has 42 lines of at least 14 bytes, 588 or more in total, so the
        // write always fails part-way.
        cam::test::FileSizeLimit full(100);
        result = file_->WriteSettingFile(path.string(), SettingFileVariant::AllData);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(path), "previous\r\n");
    ASSERT_EQ(sim_.fake.messages.size(), 1u);
    EXPECT_EQ(sim_.fake.messages[0].text,
              path.string() + "\nCouldn't open this file\nFile too large");
    // Exactly one entry may remain in the folder, and the check above shows that it is the old
    // file with its old content.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "temporary file left behind";
}

TEST_F(SettingFileTest, WriteIntoAMissingFolderFails) {
    ReadCamera();
    // The folder "no" is not created, so the save has to fail instead of making the folder itself.
    const std::string path = (dir_ / "no" / "such.cam").string();
    EXPECT_EQ(file_->WriteSettingFile(path, SettingFileVariant::AllData), 0);
    EXPECT_EQ(report().fault, SettingFileFault::Write);
    ASSERT_EQ(sim_.fake.messages.size(), 1u);
    EXPECT_EQ(sim_.fake.messages[0].caption, "File Open Error");
    EXPECT_EQ(sim_.fake.messages[0].text,
              path + "\nCouldn't open this file\nNo such file or directory");
}

TEST_F(SettingFileTest, ReplacingAFileKeepsItsPermissions) {
    ReadCamera();
    const fs::path path = dir_ / "perm.cam";
    WriteBytes(path, "old");
    // Set explicitly to a mode that a newly created file would not usually get, so a replacement
    // that took the default permissions would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(file_->WriteSettingFile(path.string(), SettingFileVariant::AllData), 1);
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(CountLines(ReadBytes(path)), 42);
}

TEST_F(SettingFileTest, WritingThroughASymbolicLinkReplacesTheFileItNames) {
    ReadCamera();
    const fs::path target = dir_ / "target.cam", link = dir_ / "link.cam";
    WriteBytes(target, "old");
    fs::create_symlink(target, link);
    ASSERT_EQ(file_->WriteSettingFile(link.string(), SettingFileVariant::AllData), 1);
    // Renaming a new file onto the link's path would turn the link into an ordinary file and leave
    // the target with its old content. The link must survive and the target must receive the 42
    // lines.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(CountLines(ReadBytes(target)), 42);
}

// --- Values a register cannot hold -----------------------------------------------------------

struct BadValueCase {
    std::string value;
    const char* why;
};

class SettingFileBadValue : public SettingFileTest,
                            public testing::WithParamInterface<BadValueCase> {};

// A value that is no number, or does not fit 32 bits, refuses the whole file before its first
// write, however many good lines come before it.
TEST_P(SettingFileBadValue, RefusesTheWholeFileAndNamesTheLine) {
    const BadValueCase& c = GetParam();
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load("0x01303040=4096\r\n\r\n0x01001010=" + c.value + "\r\n"), 0) << c.why;
    EXPECT_EQ(report().fault, SettingFileFault::BadValue);
    EXPECT_EQ(report().faultLine, 3);
    EXPECT_EQ(sim_.camera().WriteCount(), writes) << c.why;
    EXPECT_TRUE(sim_.fake.progressTitles.empty());
    EXPECT_EQ(report().faultText, (dir_ / "load.cam").string() + " line 3: " + c.value +
                                      " is not a value for Exposure Time\nNothing was written");
}

// The limits are tested one step outside: 4294967296 is 2 to the 32nd, and -2147483649 is one
// below the lowest signed value. The 30-digit number does not fit 64 bits either, so a conversion
// that wraps around or stops at a limit must not let it through.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingFileBadValue,
    testing::Values(BadValueCase{"abc", "a word"}, BadValueCase{"12abc", "a number with a tail"},
                    BadValueCase{"4294967296", "one past 32 bits"},
                    BadValueCase{"-2147483649", "one below the signed range"},
                    BadValueCase{"123456789012345678901234567890", "a long digit run"},
                    BadValueCase{"0x", "hex without digits"},
                    BadValueCase{"&H1FFFFFFFF", "hex past 32 bits"},
                    BadValueCase{"--5", "two signs"}));

TEST_F(SettingFileTest, EveryBadLineIsCountedAndTheNextNamed) {
    EXPECT_EQ(Load("0x01303040=x\r\n0x01001010=5000\r\n0x01001010=y\r\n0x01001010=z\r\n"), 0);
    EXPECT_EQ(report().faultText,
              (dir_ / "load.cam").string() +
                  " line 1: x is not a value for Width\n2 more lines hold no value, the next is "
                  "line 3; nothing was written");
}

// The whole 32-bit range is taken in both readings: files keep signed values, "wr" requests
// send them unsigned. (A list has no range of its own; the camera judges the value.)
TEST_F(SettingFileTest, ValuesAtTheEdgesOfThe32BitRangeAreSent) {
    // A negative value is sent as its unsigned 32-bit equal: -2147483648 goes out as 2147483648.
    // The second line sends 4294967295 unchanged, and the table then holds it as -1.
    EXPECT_EQ(Load("0x01302040=-2147483648\r\n0x01302040=4294967295\r\n"), 1);
    const auto& t = sim_.fake.terminal;
    EXPECT_NE(std::find(t.begin(), t.end(), "Tx: wr 0x01302040 2147483648"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Tx: wr 0x01302040 4294967295"), t.end());
    EXPECT_EQ(bindings().GetDataValue(ctrl::BinningHorizontal), -1);
}

// --- Ranges of the camera's family ------------------------------------------------------------

struct RangeCase {
    CameraFamily family;
    std::string line;
    const char* skipped;  // the note, "" when the line is applied
};

class SettingFileRange : public SettingFileTest, public testing::WithParamInterface<RangeCase> {
  protected:
    SettingFileRange() : SettingFileTest(GetParam().family) {}
};

TEST_P(SettingFileRange, SkipsALineOutsideTheFamilysRangeAndWritesTheRest) {
    const RangeCase& c = GetParam();
    const int writes = sim_.camera().WriteCount();
    EXPECT_EQ(Load(c.line + "\r\n0x01001010=5000\r\n"), 1);
    EXPECT_EQ(CameraValue(cmd::ExposureTime), 5000);
    // Tests the first character, so a case without a skip must pass an empty string and never a
    // null pointer.
    if (*c.skipped) {
        EXPECT_EQ(SkippedNotes(), std::vector<std::string>{c.skipped});
        EXPECT_EQ(sim_.camera().WriteCount(), writes + 1);
        EXPECT_EQ(report().applied, 1);
    } else {
        EXPECT_TRUE(report().skipped.empty()) << report().skipped.front().note;
        EXPECT_EQ(sim_.camera().WriteCount(), writes + 2);
        EXPECT_EQ(report().applied, 2);
    }
}

// The same line can be right for one family and wrong for another: Width 16384 is skipped on
// Mono8K and written on Mono16K. Other cases sit at the limits: 8192 is still accepted, 8193 is
// one too many, and -4096 is one below the lowest black level.
INSTANTIATE_TEST_SUITE_P(
    Families, SettingFileRange,
    testing::Values(RangeCase{CameraFamily::Mono8K, "0x01303040=16384",
                              "line 1: Width 16384 is outside 32..8192"},
                    RangeCase{CameraFamily::Mono16K, "0x01303040=16384", ""},
                    RangeCase{CameraFamily::Mono8K, "0x01303040=8192", ""},
                    RangeCase{CameraFamily::Mono8K, "0x01102048=8192",
                              ""},  // FFC Cal Area Width's default
                    RangeCase{CameraFamily::Mono16K, "0x01102048=16384", ""},
                    RangeCase{CameraFamily::Color8K, "0x01102048=8193",
                              "line 1: FFC Cal Area Width 8193 is outside 16..8192"},
                    RangeCase{CameraFamily::Mono8K, "0x01209050=-4096",
                              "line 1: Black Level -4096 is outside -4095..4095"}));

// --- A camera that stops answering ----------------------------------------------------------

// The camera answers the first write, then nothing: the count holds the one write it confirmed.
TEST_F(SettingFileTest, LoadStopsAfterTwoWritesInARowGetNoAnswer) {
    // Reading first makes every value known, so the IsKnown checks at the end show what the load
    // did. It also adds to the request counts used on the next line and so has to come before it.
    ReadCamera();
    sim_.server->SetSilentAfter(sim_.camera().ReadCount() + sim_.camera().WriteCount() + 1);
    EXPECT_EQ(Load("0x01001004=1\r\n0x01303040=4096\r\n0x01001010=5000\r\n0x0100101C=9000\r\n"), 0);
    EXPECT_EQ(report().fault, SettingFileFault::NoAnswer);
    EXPECT_EQ(report().applicable, 3) << "the fourth line is never sent";
    EXPECT_EQ(report().applied, 1) << "only the write the camera confirmed";
    EXPECT_EQ(report().failedFeature, "Exposure Time (0x01001010)");
    EXPECT_EQ(report().faultLine, 3);
    EXPECT_EQ(report().faultText,
              "The camera stopped answering at Exposure Time (0x01001010)\nThe lines before "
              "line 3 were written; the rest of the file was not.");
    EXPECT_TRUE(sim_.fake.messages.empty()) << "the front end tells it";
    EXPECT_FALSE(bindings().IsKnown(ctrl::Width));
    EXPECT_TRUE(bindings().IsKnown(ctrl::InternalLineRate)) << "not asked, keeps what was read";
}

TEST_F(SettingFileTest, VerifyFailsAtARegisterThatCannotBeRead) {
    const fs::path path = dir_ / "check.cam";
    WriteBytes(path, "0x01303040=8192\r\n0x01001010=5000\r\n");
    // The file's Width equals the camera's, so without the fault there would be nothing to report
    // for it. The verify stops at this first register and returns 0 instead of calling the failed
    // read a difference.
    sim_.server->SetFault(sim::Fault::NoEquals);
    std::vector<SettingMismatch> mismatches;
    EXPECT_EQ(file_->VerifySettingFile(path.string(), mismatches), 0);
    EXPECT_EQ(report().fault, SettingFileFault::ReadFailed);
    EXPECT_EQ(report().failedFeature, "Width (0x01303040)");
    EXPECT_TRUE(mismatches.empty()) << "an unread register is no difference";
}

// A table that was never read holds placeholders; saving them would put values into a file
// that no camera gave.
TEST_F(SettingFileTest, SaveRefusesValuesThatWereNotRead) {
    const fs::path path = dir_ / "unread.cam";
    // No ReadCamera comes before this save, so the first row of the file, Binning Horizontal, is
    // already unread and is the one named in the message. The check comes before the file is
    // created, so nothing is left at the path.
    EXPECT_EQ(file_->WriteSettingFile(path.string(), SettingFileVariant::AllData), 0);
    EXPECT_EQ(report().fault, SettingFileFault::NotRead);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(sim_.fake.messages.size(), 1u);
    EXPECT_EQ(sim_.fake.messages[0].text,
              path.string() +
                  "\nNothing was saved: Binning Horizontal (0x01302040) was not read from the "
                  "camera.\nRead the camera again, then save.");
}

// --- comparing several sides (camctl diff on several cameras) ----------------------------------

struct SidesCase {
    // Becomes part of the test's name through the function at the end of the list, so it must be
    // unique and may not contain blanks or punctuation.
    const char* name;
    std::vector<SettingValues> sides;
    // One entry for each feature that differs, with one column per side in the order of the sides.
    // A side that lacks the feature has an empty column.
    std::vector<SettingColumns> expected;
};

class SettingSides : public testing::TestWithParam<SidesCase> {};

TEST_P(SettingSides, KeepsOnlyTheFeaturesThatDiffer) {
    EXPECT_EQ(CompareSettingSides(GetParam().sides), GetParam().expected);
}

// In MissingOnOneSide the second and third sides list their features in a different order, which
// must not count as a difference: Exposure Time is 1 on all three and is left out. The feature
// missing from the first side gives the columns empty, 5, 5. A single side has nothing to differ
// from, so its result is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingSides,
    testing::Values(SidesCase{"AllAlike",
                              {{{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 2}},
                               {{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 2}},
                               {{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 2}}},
                              {}},
                    // Only the last side differs: comparing the first two alone would miss it.
                    SidesCase{"LastDiffers",
                              {{{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 2}},
                               {{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 2}},
                               {{cmd::ExposureTime, 1}, {cmd::MeasuredExposureTime, 7}}},
                              {{cmd::MeasuredExposureTime, {2, 2, 7}}}},
                    // A register one side lacks differs, and keeps its place of first appearance.
                    SidesCase{"MissingOnOneSide",
                              {{{cmd::ExposureTime, 1}},
                               {{cmd::ExposureTime, 1}, {cmd::ExtTriggerDroppedClear, 5}},
                               {{cmd::ExtTriggerDroppedClear, 5}, {cmd::ExposureTime, 1}}},
                              {{cmd::ExtTriggerDroppedClear, {std::nullopt, 5, 5}}}},
                    SidesCase{"OneSide", {{{cmd::ExposureTime, 1}}}, {}}),
    [](const testing::TestParamInfo<SidesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cam
