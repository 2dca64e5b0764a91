// The camera's identity data without widgets: the texts of the coded fields, the byte rules of
// the text registers, the serial number fields, and the reads and writes on the wire against the
// simulated camera.

#include <gtest/gtest.h>

#include <map>

#include "protocol/DeviceInfo.h"
#include "protocol/IdentityWrite.h"
#include "protocol/RegisterText.h"
#include "support/SimFixture.h"
#include "support/ToolAddress.h"
#include "support/WireLog.h"

namespace cam {
namespace {

using sim::Fault;
using test::SentLines;
using test::SimFixture;

// --- Coded fields ------------------------------------------------------------------------------

struct CodeCase {
    FieldKind kind;
    int32_t value;
    // Matters just for codes without a name: {kType, 1, kNumber} still expects "Receiver".
    UnnamedCode unnamed;
    const char* text;
};

class CodedFieldTexts : public testing::TestWithParam<CodeCase> {};

TEST_P(CodedFieldTexts, NameEachCodeAndTheRestAsAsked) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(CodedFieldText(c.kind, c.value, c.unnamed), c.text);
}

constexpr FieldKind kType = FieldKind::DeviceType;
constexpr FieldKind kScan = FieldKind::ScanType;
// Gives the fixed text "Unkown", spelled this way in the expected output, so the spelling cannot
// be changed in one place alone.
constexpr UnnamedCode kWindow = UnnamedCode::Unkown;
constexpr UnnamedCode kNumber = UnnamedCode::Number;

// Both tables name the codes 0 to 3. The other rows probe just past the end, further out and below
// zero, where an unchecked index would read outside the table.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodedFieldTexts,
    testing::Values(
        CodeCase{kType, 0, kWindow, "Transmitter"}, CodeCase{kType, 1, kNumber, "Receiver"},
        CodeCase{kType, 2, kWindow, "Transceiver"}, CodeCase{kType, 3, kWindow, "Peripheral"},
        CodeCase{kScan, 0, kWindow, "Areascan"}, CodeCase{kScan, 1, kWindow, "Linescan"},
        CodeCase{kScan, 2, kNumber, "Areascan3D"}, CodeCase{kScan, 3, kWindow, "Linescan3D"},
        CodeCase{kType, 4, kWindow, "Unkown"},    // one past the table
        CodeCase{kScan, 7, kWindow, "Unkown"},    // any other value
        CodeCase{kType, -1, kWindow, "Unkown"},   // a negative index
        CodeCase{kType, 4, kNumber, "code 4"},    // the value the camera gave
        CodeCase{kScan, -1, kNumber, "code -1"},  // not a name, not a guess
        CodeCase{kScan, 7, kNumber, "code 7"}));

// --- Register bytes ----------------------------------------------------------------------------

struct BytesCase {
    const char* name;
    // A std::string and not a char pointer, because one case has a zero byte in the middle.
    std::string text;
    bool ok;
    std::string bytes;     // when ok
    // The UTF-8 bytes of the first character that has no register byte. Empty when the input is
    // malformed, since there is no character to show.
    std::string refused;   // when not ok
    // The code point of that character. It is 0 both for malformed input and for a zero character,
    // so those two differ in refused: empty for the first, one zero byte for the second.
    uint32_t refusedCode;  // when not ok
};

class RegisterBytesOf : public testing::TestWithParam<BytesCase> {};

// The expected outcome picks the branch: a success is judged by its bytes, a refusal by the
// character it names.
TEST_P(RegisterBytesOf, OneBytePerCharacterOrTheFirstRefusedOne) {
    const BytesCase& c = GetParam();
    const RegisterBytes result = TextToRegisterBytes(c.text);
    EXPECT_EQ(result.ok, c.ok);
    if (c.ok) {
        EXPECT_EQ(result.bytes, c.bytes);
        return;
    }
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_EQ(result.refusedCode, c.refusedCode);
    // Malformed input has no character to name, yet it must still give the user a reason. The
    // wording is left open.
    EXPECT_FALSE(RefusalReason(result).empty());
}

// A character passes when its code point is 1 to 0xFF. C3 BC gives 3 * 64 + 0x3C = 0xFC, one
// register byte; E2 82 AC gives 0x20AC, too large. C0 80 is zero written in two bytes and ED A0 80
// is the surrogate 0xD800; both count as malformed, not as characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, RegisterBytesOf,
    testing::Values(BytesCase{"Ascii", "Line 3 left", true, "Line 3 left", "", 0},
                    BytesCase{"Empty", "", true, "", "", 0},
                    // two UTF-8 bytes become the one byte the register holds
                    BytesCase{"LatinLetter", "M\xC3\xBCller", true, "M\xFCller", "", 0},
                    BytesCase{"LastLatinCharacter", "\xC3\xBF", true, "\xFF", "", 0},
                    BytesCase{"EuroSign", "ab\xE2\x82\xAC", false, "", "\xE2\x82\xAC", 0x20AC},
                    BytesCase{"Emoji", "\xF0\x9F\x98\x80", false, "", "\xF0\x9F\x98\x80", 0x1F600},
                    // a zero byte would end the text in the camera early
                    BytesCase{"ZeroCharacter", std::string("A\0B", 3), false, "",
                              std::string(1, '\0'), 0},
                    BytesCase{"CutSequence", "A\xC3", false, "", "", 0},
                    BytesCase{"Overlong", "\xC0\x80", false, "", "", 0},
                    BytesCase{"Surrogate", "\xED\xA0\x80", false, "", "", 0},
                    BytesCase{"StrayContinuation", "\x80", false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegisterText, EveryByteReadComesBackUnchanged) {
    std::string bytes;
    // Starts at 1 because a zero byte is refused. The counter is an int, since an 8-bit one could
    // not pass 0xFF and the loop would not end.
    for (int b = 1; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
    const RegisterBytes back = TextToRegisterBytes(RegisterBytesToText(bytes));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.bytes, bytes);
    // Checks one value against known bytes; the round trip alone would also succeed if both
    // directions were wrong in matching ways.
    EXPECT_EQ(RegisterBytesToText("M\xFCller"), "M\xC3\xBCller");
}

// --- Serial number fields ----------------------------------------------------------------------

using Fields = std::vector<std::string>;

struct SplitCase {
    std::string serialNumber;
    Fields fields;
};

class SerialNumberSplit : public testing::TestWithParam<SplitCase> {};

// The result has ten entries whatever the input: a short number is filled up with empty fields and
// the characters after the tenth are dropped.
TEST_P(SerialNumberSplit, OneCharacterPerFieldUpToTen) {
    EXPECT_EQ(SerialNumberFields(GetParam().serialNumber), GetParam().fields);
}

// The literal for the two-byte letter is split before "9" because a hex escape takes in every hex
// digit that follows, so \x9C9 would be read as one number.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SerialNumberSplit,
    testing::Values(SplitCase{"AB12", {"A", "B", "1", "2", "", "", "", "", "", ""}},
                    SplitCase{"ABCDEFGHIJKL", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
                    SplitCase{"", Fields(10)},
                    // a character of two UTF-8 bytes fills one field
                    SplitCase{"\xC3\x9C"
                              "9",
                              {"\xC3\x9C", "9", "", "", "", "", "", "", "", ""}}));

struct ComposeCase {
    Fields fields;
    std::string serialNumber;
};

class SerialNumberCompose : public testing::TestWithParam<ComposeCase> {};

// Of a field holding several characters the first counts, and a character may be more than one
// byte: the field "\xC3\x9CZ" gives the two bytes C3 9C.
TEST_P(SerialNumberCompose, FirstCharacterOfEachNonEmptyField) {
    EXPECT_EQ(ComposeSerialNumber(GetParam().fields), GetParam().serialNumber);
}

// Empty fields close up: "", "Q", "", "7" gives "Q7", so splitting the result again puts Q in the
// first field, not the second. The last row has two fields, so the list need not be ten long.
INSTANTIATE_TEST_SUITE_P(
    Fields, SerialNumberCompose,
    testing::Values(ComposeCase{{"A", "B", "1", "2", "", "", "", "", "", ""}, "AB12"},
                    ComposeCase{{"XY", "", "", "", "", "", "", "", "", ""}, "X"},
                    ComposeCase{{"", "Q", "", "7", "", "", "", "", "", ""}, "Q7"},
                    ComposeCase{Fields(10), ""},
                    ComposeCase{{"\xC3\x9C"
                                 "Z",
                                 "1"},
                                "\xC3\x9C"
                                "1"}));

// The mode must equal 1; testing it for non-zero would let 2 write as well.
TEST(SerialNumberWrite, OnlyControlModeOneWrites) {
    EXPECT_FALSE(SerialNumberWritable(0));
    EXPECT_TRUE(SerialNumberWritable(1));
    EXPECT_FALSE(SerialNumberWritable(2)) << "a hand-edited 2 is user mode for the serial number";
}

// --- Reads on the wire -------------------------------------------------------------------------

class DeviceInfoOnWire : public testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a session that
    // did not open.
    void SetUp() override { ASSERT_TRUE(f_.Open()); }

    // The field each request reads, with repeated reads of one text register counted once.
    std::vector<DeviceField> FieldsRead() {
        // Built from the requests on the wire and not from the sink's calls, so it also shows
        // fields that were requested and never delivered.
        std::vector<DeviceField> fields;
        for (const std::string& line : SentLines(f_.fake)) {
            const uint32_t address = test::AddressOf(line);
            for (const DeviceFieldInfo& info : DeviceFields()) {
                const uint32_t base = test::ToolAddress(f_.camera(), info.cmdId);
                // A text register is read in several requests at rising addresses, so a field owns
                // a range and not one address. The upper end is excluded: the user ID at 0x184
                // begins 64 bytes after the serial number at 0x144, and its first word must not
                // count as serial number.
                if (address < base || address >= base + kTextRegisterBytes) continue;
                // Merges neighbouring requests alone. A field that is read again after another one
                // appears twice, and the comparison of the order then fails.
                if (fields.empty() || fields.back() != info.field) fields.push_back(info.field);
            }
        }
        return fields;
    }

    // Runs the read without naming an UnnamedCode, so codes without a name arrive as "Unkown".
    DeviceInfoRead Read(std::map<DeviceField, std::string>& shown) {
        return ReadDeviceInfo(f_.command(), f_.session->model(), f_.fake.host(),
                              [&shown](DeviceField field, const std::string& text) {
                                  shown[field] = text;
                                  // True asks for the next field; false would end the sequence, as
                                  // SinkEndsTheSequence shows.
                                  return true;
                              });
    }

    SimFixture f_{CameraFamily::Color8K};
};

TEST_F(DeviceInfoOnWire, FirmwareFirstThenModelThenTheRestInOrder) {
    std::map<DeviceField, std::string> shown;
    const DeviceInfoRead read = Read(shown);
    EXPECT_TRUE(read.firstRead);
    EXPECT_EQ(read.failedReads, 0);
    // Compares the requests with the declared order, so reading the right fields in another order
    // fails too.
    EXPECT_EQ(FieldsRead(), DeviceReadOrder());
    EXPECT_EQ(shown.size(), DeviceFields().size());
    EXPECT_EQ(shown[DeviceField::ModelName], "LQ-4100TZ-QLK");
    // Reading the model name again must not change the family that the session already works with.
    EXPECT_EQ(f_.session->model().family, CameraFamily::Color8K) << "identification kept";
}

TEST_F(DeviceInfoOnWire, FailedFirmwareReadStopsTheSequence) {
    f_.server->SetFault(Fault::NoEquals);  // the camera refuses every request
    std::map<DeviceField, std::string> shown;
    const DeviceInfoRead read = Read(shown);
    EXPECT_FALSE(read.firstRead);
    EXPECT_TRUE(shown.empty()) << "every field keeps its placeholder";
    // One request in total: the firmware version is read first, its failure is not retried, and no
    // other field is asked for.
    EXPECT_EQ(SentLines(f_.fake), std::vector<std::string>{"rd 0x01600088"});
}

TEST_F(DeviceInfoOnWire, CodesOutsideTheTableReadUnkown) {
    f_.camera().Set(test::ToolAddress(f_.camera(), cmd::DeviceType), 7);
    // Code 2 has a name and serves as the counterpart to 7: the fallback must not swallow the
    // higher codes of the table.
    f_.camera().Set(test::ToolAddress(f_.camera(), cmd::ScanType), 2);
    std::map<DeviceField, std::string> shown;
    Read(shown);
    EXPECT_EQ(shown[DeviceField::DeviceType], "Unkown");
    EXPECT_EQ(shown[DeviceField::ScanType], "Areascan3D");
}

// The same read as for the window, but with the last argument given, so the caller sees which code
// the camera sent.
TEST_F(DeviceInfoOnWire, CodesOutsideTheTableAsTheirNumberWhenAsked) {
    f_.camera().Set(test::ToolAddress(f_.camera(), cmd::DeviceType), 7);
    std::map<DeviceField, std::string> shown;
    ReadDeviceInfo(
        f_.command(), f_.session->model(), f_.fake.host(),
        [&shown](DeviceField field, const std::string& text) {
            shown[field] = text;
            return true;
        },
        UnnamedCode::Number);
    EXPECT_EQ(shown[DeviceField::DeviceType], "code 7");
}

// A field whose read fails keeps its placeholder: nothing reaches the sink for it, so no text
// stands for a value the camera did not give. Fault caught: a failed coded read shown as a code
// text ("Unkown", or the name of code 0).
struct FailedFieldCase {
    const char* name;
    DeviceField field;
};

class FailedFieldRead : public testing::TestWithParam<FailedFieldCase> {};

TEST_P(FailedFieldRead, IsNotHandedToTheSink) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    const DeviceField field = GetParam().field;
    // From the field to its command to its address on this camera, so the test needs no address of
    // its own.
    f.camera().RefuseReadsOf(test::ToolAddress(f.camera(), FieldInfo(field).cmdId));
    std::map<DeviceField, std::string> shown;
    const DeviceInfoRead read = ReadDeviceInfo(f.command(), f.session->model(), f.fake.host(),
                                               [&shown](DeviceField got, const std::string& text) {
                                                   shown[got] = text;
                                                   return true;
                                               });
    // Holds because none of the cases refuses the firmware version, whose failure would end the
    // whole sequence.
    EXPECT_TRUE(read.firstRead);
    // Counts fields, not requests: a text field made of several registers also adds one.
    EXPECT_EQ(read.failedReads, 1);
    // The text after << is evaluated on failure alone. That matters because shown[field] inserts
    // an empty entry when there is none, which would spoil the size check below.
    EXPECT_EQ(shown.count(field), 0u) << shown[field];
    EXPECT_EQ(shown.size(), DeviceFields().size() - 1) << "every other field was read";
}

// Two coded fields and two text fields, so both ways of reading a field are covered.
INSTANTIATE_TEST_SUITE_P(Fields, FailedFieldRead,
                         testing::Values(FailedFieldCase{"DeviceType", DeviceField::DeviceType},
                                         FailedFieldCase{"ScanType", DeviceField::ScanType},
                                         FailedFieldCase{"SerialNumber", DeviceField::SerialNumber},
                                         FailedFieldCase{"UserId", DeviceField::UserId}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sink returns true on its first call (1 < 2) and false on its second (2 < 2). The field
// passed in the second call still counts as delivered.
TEST_F(DeviceInfoOnWire, SinkEndsTheSequence) {
    int calls = 0;
    const DeviceInfoRead read =
        ReadDeviceInfo(f_.command(), f_.session->model(), f_.fake.host(),
                       [&calls](DeviceField, const std::string&) { return ++calls < 2; });
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(calls, 2);
    // Ending the sequence must also stop the requests: the third field may not appear on the wire.
    EXPECT_EQ(FieldsRead(),
              (std::vector<DeviceField>{DeviceField::FirmwareVersion, DeviceField::ModelName}));
}

// --- Writes on the wire ------------------------------------------------------------------------

constexpr uint32_t kUserIdAddress = 0x00000184;
// The user ID's register begins 64 bytes further on, at 0x184.
constexpr uint32_t kSerialAddress = 0x00000144;

struct UserIdCase {
    const char* name;
    std::string text;
    IdentityWriteResult outcome;
    std::string stored;   // the camera's user ID afterwards (as bytes)
    // A register holds four bytes, and a text shorter than the full 64 bytes also needs room for
    // an ending zero: 8 bytes take 8 / 4 + 1 = 3 registers, 64 bytes take 16, and an empty text
    // takes none.
    int textWrites;       // registers written with the text
    // Further lines may follow with the reason, and they are not compared.
    std::string message;  // the first line of the message box
    MessageIcon icon;
};

// The piece may be a character of several bytes; times counts pieces, not bytes. Zero gives an
// empty text.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const char* const kTooLong = "User ID string is too long !!";
// Shared by two outcomes: a character without a register byte, found before sending, and a write
// the camera refuses. The result value tells them apart, not this line.
const char* const kNotWritten = "Couldn't write the User ID.";

// Longer than the short texts written over it, so leftovers become visible: "abcdefgh" without its
// ending zero would read back as "abcdefgh and longer user ID".
const char* const kOldUserId = "an older and longer user ID";

class UserIdWrite : public testing::TestWithParam<UserIdCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(f_.Open());
        // Stored in the camera directly, so it leaves no request in the log that the test counts
        // afterwards.
        f_.camera().SetText(kUserIdAddress, kOldUserId);
    }
    SimFixture f_{CameraFamily::Mono8K};
};

TEST_P(UserIdWrite, ChecksTheBytesThenWritesAndReports) {
    const UserIdCase& c = GetParam();
    EXPECT_EQ(SaveUserId(f_.command(), f_.fake.host(), c.text, UserIdSave::Plain), c.outcome);
    const std::vector<std::string> sent = SentLines(f_.fake);
    EXPECT_EQ(test::WriteCount(sent), c.textWrites);
    // With the line above this rules out reads as well: the total equals the number of writes.
    EXPECT_EQ(static_cast<int>(sent.size()), c.textWrites) << "nothing but the text was sent";
    EXPECT_EQ(f_.camera().GetText(kUserIdAddress), c.stored);
    // Fatal on failure because the next lines use the first message. One message per save is the
    // rule, for success and for refusal.
    ASSERT_EQ(f_.fake.messages.size(), 1u);
    const std::string& text = f_.fake.messages[0].text;
    // With no line break, find returns npos and substr gives the whole text, so messages of one
    // line work too.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
    EXPECT_EQ(f_.fake.messages[0].icon, c.icon);
}

// The length limit applies to register bytes after conversion. 64 letters of two UTF-8 bytes are
// 128 bytes of input and still fit; 65 do not, and then nothing is sent and the old user ID stays.
// The full 64 bytes leave no room for an ending zero, so there is no seventeenth write.
INSTANTIATE_TEST_SUITE_P(
    Texts, UserIdWrite,
    testing::Values(
        UserIdCase{"FullRegister", Repeat("abcdefgh", 8), IdentityWriteResult::Written,
                   Repeat("abcdefgh", 8), 16,
                   "Writing the User ID \"abcdefghabcdefghabcdefghabcdefghabcdefghabcdefghabcdefgh"
                   "abcdefgh\" has been completed.",
                   MessageIcon::Information},
        // a text ending on a register boundary gets a zero byte in the next register
        UserIdCase{"WholeRegisters", "abcdefgh", IdentityWriteResult::Written, "abcdefgh", 3,
                   "Writing the User ID \"abcdefgh\" has been completed.",
                   MessageIcon::Information},
        UserIdCase{"OneByteTooMany", Repeat("abcdefgh", 8) + "x", IdentityWriteResult::Refused,
                   kOldUserId, 0, kTooLong, MessageIcon::Error},
        // 64 characters of two UTF-8 bytes each are 64 register bytes
        UserIdCase{"FullRegisterOfLatinLetters", Repeat("\xC3\xBC", 64),
                   IdentityWriteResult::Written, Repeat("\xFC", 64), 16,
                   "Writing the User ID \"" + Repeat("\xC3\xBC", 64) + "\" has been completed.",
                   MessageIcon::Information},
        UserIdCase{"SixtyFiveLatinLetters", Repeat("\xC3\xBC", 65), IdentityWriteResult::Refused,
                   kOldUserId, 0, kTooLong, MessageIcon::Error},
        // an empty text writes no register and still reports completion
        UserIdCase{"Empty", "", IdentityWriteResult::Written, kOldUserId, 0,
                   "Writing the User ID \"\" has been completed.", MessageIcon::Information},
        UserIdCase{"EuroSign", "Cam \xE2\x82\xAC", IdentityWriteResult::Refused, kOldUserId, 0,
                   kNotWritten, MessageIcon::Error}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserIdWriteSteps, AboutWindowRewritesTheLastWordAfterTheText) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    // A value other than zero in the last four of the user ID's 64 bytes (0x184 + 60 = 0x1C0), so
    // that a rewrite with anything but the value read would show.
    f.camera().Set(kUserIdLastWordAddress, 0x41424344);
    EXPECT_EQ(SaveUserId(f.command(), f.fake.host(), "Line 3 left", UserIdSave::RewriteLastWord),
              IdentityWriteResult::Written);
    const std::vector<std::string> sent = SentLines(f.fake);
    // Three writes for the eleven characters, filled up to twelve bytes, then one read and one
    // write of the last word.
    ASSERT_EQ(sent.size(), 5u);
    // The first character goes into the highest byte: "Line" is 0x4C696E65, which is 1281977957 in
    // decimal.
    EXPECT_EQ(sent[0], "wr 0x00000184 1281977957");  // "Line"
    EXPECT_EQ(sent[3], "rd 0x000001C0");
    EXPECT_EQ(sent[4], "wr 0x000001C0 1094861636");  // the value read, unchanged
    // The text ends at the zero in its twelfth byte, so the last word, which is not zero, does not
    // show up in it.
    EXPECT_EQ(f.camera().GetText(kUserIdAddress), "Line 3 left");
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, "Writing the User ID \"Line 3 left\" has been completed.");
}

TEST(UserIdWriteSteps, PlainSaveLeavesTheLastWordAlone) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    SaveUserId(f.command(), f.fake.host(), "Line 3 left", UserIdSave::Plain);
    // Neither a read nor a write may touch that address; the rewrite belongs to the other save
    // mode.
    EXPECT_TRUE(test::LinesAt(SentLines(f.fake), kUserIdLastWordAddress).empty());
}

TEST(UserIdWriteSteps, RefusedWriteSaysSoAndSkipsTheLastWord) {
    SimFixture f(CameraFamily::Color8K);
    ASSERT_TRUE(f.Open());
    f.server->SetFault(Fault::NoEquals);
    EXPECT_EQ(SaveUserId(f.command(), f.fake.host(), "abc", UserIdSave::RewriteLastWord),
              IdentityWriteResult::Failed);
    // "abc" and its ending zero are 0x61626300, or 1633837824. The failed write is the sole
    // request: it is not repeated, and the last word is not even read.
    EXPECT_EQ(SentLines(f.fake), std::vector<std::string>{"wr 0x00000184 1633837824"});
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, kNotWritten);
    EXPECT_EQ(f.fake.messages[0].icon, MessageIcon::Error);
}

struct SerialCase {
    const char* name;
    std::string serialNumber;
    // Active during the save alone: the test sets it after the session has opened and ends it
    // before looking at the camera.
    Fault fault;
    IdentityWriteResult outcome;
    std::string stored;
    const char* message;  // first line
    MessageIcon icon;
};

class SerialNumberSave : public testing::TestWithParam<SerialCase> {};

// Covers the three outcomes: Written, Failed when the camera refused the request, and Refused when
// the text was turned down before sending.
TEST_P(SerialNumberSave, WritesAndReports) {
    const SerialCase& c = GetParam();
    SimFixture f(CameraFamily::Mono16K);
    ASSERT_TRUE(f.Open());
    // Set after Open, because this fault makes the camera refuse every request and is meant to hit
    // the save, not the opening.
    f.server->SetFault(c.fault);
    EXPECT_EQ(SaveSerialNumber(f.command(), f.fake.host(), c.serialNumber), c.outcome);
    f.server->SetFault(Fault::None);
    EXPECT_EQ(f.camera().GetText(kSerialAddress), c.stored);
    if (c.outcome == IdentityWriteResult::Refused) {
        // Refused promises that nothing went out on the line, not even a read.
        EXPECT_TRUE(SentLines(f.fake).empty());
    }
    ASSERT_EQ(f.fake.messages.size(), 1u);
    const std::string& text = f.fake.messages[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
    EXPECT_EQ(f.fake.messages[0].icon, c.icon);
}

// The camera starts with SIM0000001, so the first row also proves that the new text is ended
// properly: overwriting just four bytes would leave "AB12000001".
INSTANTIATE_TEST_SUITE_P(
    Numbers, SerialNumberSave,
    testing::Values(
        SerialCase{"Written", "AB12", Fault::None, IdentityWriteResult::Written, "AB12",
                   "Completed saving Device Serial ID: AB12.", MessageIcon::Information},
        SerialCase{"CameraRefuses", "AB12", Fault::NoEquals, IdentityWriteResult::Failed,
                   "SIM0000001", "Couldn't save the Device Serial ID.", MessageIcon::Error},
        SerialCase{"NoSingleByte", "AB\xE2\x82\xAC", Fault::None, IdentityWriteResult::Refused,
                   "SIM0000001", "Couldn't save the Device Serial ID.", MessageIcon::Error}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
