// The simulated camera without a wire: request lines in, reply bytes out.

#include <gtest/gtest.h>

#include <string>

#include "protocol/CommandTable.h"
#include "sim/SimCamera.h"
#include "sim/SimRegisterMap.h"

namespace cam::sim {
namespace {

// The leading line break ends the answer's own line and the prompt follows, so a whole good reply
// to a read of 4000 is "0x01001010=4000\r\nOK>\r\n". The helpers below append or look for this
// tail instead of spelling it out.
const std::string kOk = "\r\nOK>\r\n";

// Drops the silence time that HandleRequest hands back. Tests that care how long the camera stays
// quiet after a reset call HandleRequest themselves.
std::string Ask(SimCamera& camera, const std::string& line) {
    uint32_t silent = 0;
    return camera.HandleRequest(line, silent);
}

// Builds the exact text of a good reply: the address as eight upper-case hex digits, whatever case
// the request used, and the value as a signed decimal. A register holding all ones therefore reads
// "=-1", not "=4294967295".
std::string ValueReply(uint32_t address, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08X=%d", address, value);
    return text + kOk;
}

// Pins the frame of an error reply but not its wording, so the message may change freely. The size
// test has to come before compare: a bare "Error" has 5 characters and the tail 7, and the
// unsigned subtraction would wrap and make compare throw.
bool IsErrorReply(const std::string& reply) {
    return reply.rfind("Error", 0) == 0 && reply.find('=') == std::string::npos &&
           reply.size() > kOk.size() &&
           reply.compare(reply.size() - kOk.size(), kOk.size(), kOk) == 0;
}

// Looks the command up in a freshly built table, without ApplyMono16KAddresses. For registers that
// move on Mono16K, such as the black level, the tests give the address as a number instead.
uint32_t Addr(CmdId cmdId) {
    return CommandTable().GetCmdAddress(cmdId);
}

// Gives the request without a line end, as HandleRequest takes one line at a time.
std::string Rd(uint32_t address) {
    char text[32];
    std::snprintf(text, sizeof text, "rd 0x%08X", address);
    return text;
}

// The value is printed unsigned because the camera refuses a sign. A negative value is passed as
// its 32-bit pattern: -4095 goes out as 4294963201.
std::string Wr(uint32_t address, uint32_t value) {
    char text[48];
    std::snprintf(text, sizeof text, "wr 0x%08X %u", address, value);
    return text;
}

// Reads a text the way the tool does: words of four characters, first in the top byte.
std::string ReadText(SimCamera& camera, uint32_t address) {
    // Characters gather here until a zero byte or the end of the sixteenth word, so an unset text
    // gives an empty string.
    std::string text;
    // Sixteen words of four characters make the 64 characters a text can hold; the word addresses
    // are 4 apart.
    for (int word = 0; word < 16; ++word) {
        uint32_t silent = 0;
        std::string reply = camera.HandleRequest(Rd(address + 4 * word), silent);
        // The cast turns a negative decimal back into the word's bits. On an error reply find
        // gives npos, adding 1 wraps to 0, and stoll throws on the word "Error", so a missing
        // register fails the test instead of reading as an empty text.
        auto value = static_cast<uint32_t>(std::stoll(reply.substr(reply.find('=') + 1)));
        // Shifts of 24, 16, 8 and 0 take the bytes from the top down: 0x4C696E65 gives "L", "i",
        // "n", "e".
        for (int shift = 24; shift >= 0; shift -= 8) {
            char c = static_cast<char>((value >> shift) & 0xFF);
            if (c == '\0') return text;
            text += c;
        }
    }
    // Reached when no zero byte was met, which means the text fills all 64 characters.
    return text;
}

// ---- Request and reply format ----

struct ExchangeCase {
    // Also becomes the last part of the test's name, so it must be unique in its list and made of
    // letters, digits or underscores.
    const char* name;  // the fault the line catches
    std::string request;
    std::string reply;  // exact reply, or "ERROR" for any error reply
};

class SimExchange : public ::testing::TestWithParam<ExchangeCase> {};

// Each line meets a new camera, so a write in one case cannot change what another case reads.
TEST_P(SimExchange, RepliesAsTheProtocolSays) {
    SimCamera camera(SimConfig{CameraFamily::Color8K, {}, {}});
    const ExchangeCase& c = GetParam();
    std::string reply = Ask(camera, c.request);
    // The marker stands for the shape that IsErrorReply checks; any other text in the table, the
    // empty one included, must match to the last byte.
    if (c.reply == "ERROR") {
        EXPECT_TRUE(IsErrorReply(reply)) << reply;
    } else {
        EXPECT_EQ(reply, c.reply);
    }
}

// The number cases sit at the edges of the format: 4294967295 is the largest value taken and comes
// back as -1, while 4294967296 no longer fits 32 bits and is refused. An address needs the 0x
// prefix, and nine digits are too many. A blank line gets no reply at all, not even the prompt.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimExchange,
    ::testing::Values(
        ExchangeCase{"ReadStartValue", "rd 0x01001010", ValueReply(0x01001010, 4000)},
        ExchangeCase{"LowerCaseHexAccepted", "rd 0x0100101c", ValueReply(0x0100101C, 8000)},
        ExchangeCase{"TrailingCrIgnored", "rd 0x01600004\r", ValueReply(0x01600004, 1)},
        ExchangeCase{"WriteEchoesValue", "wr 0x01001010 5000", ValueReply(0x01001010, 5000)},
        ExchangeCase{"WriteAllOnesIsMinusOne", "wr 0x01209050 4294967295",
                     ValueReply(0x01209050, -1)},
        ExchangeCase{"UnknownAddress", "rd 0x12345678", "ERROR"},
        ExchangeCase{"UnknownAddressWrite", "wr 0x12345678 1", "ERROR"},
        ExchangeCase{"Mono16KAddressOnColor", "rd 0x0120C050", "ERROR"},
        ExchangeCase{"NoAddress", "rd", "ERROR"},
        ExchangeCase{"AddressWithoutPrefix", "rd 01001010", "ERROR"},
        ExchangeCase{"AddressTooLong", "rd 0x101001010", "ERROR"},
        ExchangeCase{"BadHexDigit", "rd 0x0100101G", "ERROR"},
        ExchangeCase{"WriteWithoutValue", "wr 0x01001010", "ERROR"},
        ExchangeCase{"SignedWriteValue", "wr 0x01001010 -1", "ERROR"},
        ExchangeCase{"WriteValueTooBig", "wr 0x01001010 4294967296", "ERROR"},
        ExchangeCase{"ReadWithValue", "rd 0x01001010 5", "ERROR"},
        ExchangeCase{"UnknownVerb", "xx 0x01001010", "ERROR"},
        ExchangeCase{"ReadOnlyRegister", "wr 0x01303038 100", "ERROR"},
        ExchangeCase{"EmptyLineIgnored", "", ""}, ExchangeCase{"BlankLineIgnored", "  \r", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// 4294967296 - 4095 = 4294963201, so the unsigned request carries the pattern of -4095. The value
// is checked on the wire and in the register itself.
TEST(SimCamera, NegativeValueIsStoredAndReadBackSigned) {
    SimCamera camera(SimConfig{CameraFamily::Color8K, {}, {}});
    Ask(camera, "wr 0x01209050 4294963201");  // -4095
    EXPECT_EQ(Ask(camera, "rd 0x01209050"), ValueReply(0x01209050, -4095));
    EXPECT_EQ(camera.Get(0x01209050), -4095);
}

// A write counts even when it is refused: the one to the unknown address brings the count to 2. A
// line with an unknown verb counts as neither a write nor a read.
TEST(SimCamera, CountsWriteAndReadRequests) {
    SimCamera camera(SimConfig{});
    Ask(camera, "wr 0x01001010 1");
    Ask(camera, "wr 0x12345678 1");
    Ask(camera, "rd 0x01001010");
    Ask(camera, "garbage");
    EXPECT_EQ(camera.WriteCount(), 2);
    EXPECT_EQ(camera.ReadCount(), 1);
}

// ---- Start values ----

class SimFamily : public ::testing::TestWithParam<CameraFamily> {};

// A camera never holds a code of a list it does not take: the window would show an empty list
// or a "Bpp0" pixel size for it.
TEST_P(SimFamily, EverySettingStartsWithAValueItTakes) {
    // The parameter selects both the camera under test and the entries of the shared register map
    // that apply to it.
    CameraFamily family = GetParam();
    SimCamera camera(SimConfig{family, {}, {}});
    int settings = 0;
    for (const SimRegister& reg : SimRegisterMap()) {
        // The map can hold entries meant for another family. Comparing pointers keeps just the
        // entry this family resolves to, which works because the loop variable is a reference into
        // the map; a copy would never match.
        if (reg.kind != RegKind::Setting || FindSimRegister(reg.address, family) != &reg) continue;
        ++settings;
        const int32_t start = camera.Get(reg.address);
        EXPECT_TRUE(AcceptsValue(reg, start)) << reg.name << " starts at " << start;
        // The start value must also pass the check on the wire, so it is written back as its
        // unsigned pattern and expected signed in the echo.
        EXPECT_EQ(Ask(camera, Wr(reg.address, static_cast<uint32_t>(start))),
                  ValueReply(reg.address, start))
            << reg.name;
    }
    // Guards against a filter that skips nearly everything, in which case the loop would pass
    // without having tested much.
    EXPECT_GT(settings, 70);
}

// Goes through the command table the way a program would, so a command whose address is missing
// from the family's map shows up here with its number.
TEST_P(SimFamily, EveryCommandRegisterExists) {
    CameraFamily family = GetParam();
    SimCamera camera(SimConfig{family, {}, {}});
    CommandTable table;
    // The table starts with the addresses of the 8K families; without this step the moved
    // registers would be asked at addresses a Mono16K camera refuses.
    if (family == CameraFamily::Mono16K) ApplyMono16KAddresses(table);
    for (const CommandInfo& command : Commands()) {
        // A value reply contains "=" and an error reply does not, so this accepts any value and
        // fails on a refusal.
        EXPECT_NE(Ask(camera, Rd(table.GetCmdAddress(command.id))).find('='), std::string::npos)
            << "command " << CmdNumber(command.id);
    }
    // The loop asks one address per command, so a register further along in a text needs a check
    // of its own.
    EXPECT_TRUE(camera.Has(0x000001C0));
}

INSTANTIATE_TEST_SUITE_P(Families, SimFamily,
                         ::testing::Values(CameraFamily::Mono8K, CameraFamily::Color8K,
                                           CameraFamily::Mono16K));

TEST(SimCamera, DeviceAndScanType) {
    SimCamera camera(SimConfig{});
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::ScanType))),
              ValueReply(Addr(cmd::ScanType), 1));  // Linescan
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::DeviceType))),
              ValueReply(Addr(cmd::DeviceType), 0));  // Transmitter
}

// ---- Texts ----

struct ModelCase {
    // The description in text is parsed into a SimConfig, the camera lays the strings out in its
    // registers, and ReadText fetches them back word by word.
    const char* name;
    std::string text;
    std::string model;
    std::string version;
};

class SimModelText : public ::testing::TestWithParam<ModelCase> {};

TEST_P(SimModelText, ModelAndVersionReadAsTheToolReadsThem) {
    SimConfig config;
    // ASSERT stops here on a refused description, since the camera would otherwise be built from a
    // configuration that was not filled in.
    ASSERT_TRUE(ParseSimConfig(GetParam().text, config));
    SimCamera camera(config);
    EXPECT_EQ(ReadText(camera, Addr(cmd::ModelName)), GetParam().model);
    EXPECT_EQ(ReadText(camera, Addr(cmd::DeviceVersion)), GetParam().version);
}

// A part left out of the description falls back to a default: the model depends on the family, the
// version is 1.0.0. "ABCDEFGH" fills two words exactly, so its end is found only in the third
// word.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimModelText,
    ::testing::Values(ModelCase{"Mono8KDefault", "mono8k", "LQ-4100A-QLK", "1.0.0"},
                      ModelCase{"Color8KDefault", "color8k", "LQ-4100TZ-QLK", "1.0.0"},
                      ModelCase{"Mono16KDefault", "mono16k", "LQ-82000A-QLK", "1.0.0"},
                      ModelCase{"ModelAndVersion", "mono16k:LQ-82000A-QLK-P55@2.0.0",
                                "LQ-82000A-QLK-P55", "2.0.0"},
                      ModelCase{"VersionOnly", "color8k@1.2.3", "LQ-4100TZ-QLK", "1.2.3"},
                      ModelCase{"FourCharacterBoundary", "mono8k:ABCDEFGH", "ABCDEFGH", "1.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five characters leave the second word partly used: "E" is 0x45 in the top byte and the three
// bytes below are zero. The word after that must be zero as well.
TEST(SimCamera, TextsAreWordsWithTheFirstCharacterOnTop) {
    SimCamera camera(SimConfig{CameraFamily::Mono8K, "ABCDE", {}});
    EXPECT_EQ(camera.Get(Addr(cmd::ModelName)), 0x41424344);
    EXPECT_EQ(camera.Get(Addr(cmd::ModelName) + 4), 0x45000000);
    EXPECT_EQ(camera.Get(Addr(cmd::ModelName) + 8), 0);
}

// ReadText returns an empty string when the first byte is zero, so an identity text nobody filled
// in fails here with its command's name.
TEST(SimCamera, EveryIdentityTextIsReadable) {
    SimCamera camera(SimConfig{});
    for (const CommandInfo& command : Commands()) {
        if (command.kind != CmdKind::Text) continue;
        if (command.id == cmd::UserId) continue;  // the user ID starts empty
        EXPECT_FALSE(ReadText(camera, Addr(command.id)).empty()) << "command " << command.name;
    }
}

// The second word holds a space, "1" and two zero bytes, and the first of those ends the text.
// GetText has to agree with what the wire shows.
TEST(SimCamera, UserIdWrittenWordByWordReadsBack) {
    SimCamera camera(SimConfig{});
    Ask(camera, Wr(Addr(cmd::UserId), 0x4C696E65));      // "Line"
    Ask(camera, Wr(Addr(cmd::UserId) + 4, 0x20310000));  // " 1"
    EXPECT_EQ(ReadText(camera, Addr(cmd::UserId)), "Line 1");
    EXPECT_EQ(camera.GetText(Addr(cmd::UserId)), "Line 1");
    // The last word of the user ID is readable and can be written back.
    std::string last = Ask(camera, Rd(0x000001C0));
    ASSERT_NE(last.find('='), std::string::npos);
    EXPECT_EQ(Ask(camera, Wr(0x000001C0, 0)), ValueReply(0x000001C0, 0));
}

// The string is longer than the field on purpose. The sixteen words come back full, so a reader
// must stop at 64 characters and not wait for a zero byte.
TEST(SimCamera, SixtyFourCharacterTextHasNoTerminator) {
    SimCamera camera(SimConfig{});
    std::string serial(70, 'S');
    camera.SetText(Addr(cmd::SerialNumber), serial);
    EXPECT_EQ(ReadText(camera, Addr(cmd::SerialNumber)), std::string(64, 'S'));
}

// ---- Camera description ----

struct DescriptionCase {
    std::string text;
    bool valid;
};

class SimDescription : public ::testing::TestWithParam<DescriptionCase> {};

// The value of config after a refusal is not checked, so callers should not count on it.
TEST_P(SimDescription, AcceptsOnlyKnownFamilies) {
    SimConfig config;
    EXPECT_EQ(ParseSimConfig(GetParam().text, config), GetParam().valid) << GetParam().text;
}

// The family is required and comes first. A ":" or "@" with nothing behind it is refused rather
// than taken as the default, and a model of 65 characters is one more than the registers hold.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimDescription,
    ::testing::Values(DescriptionCase{"mono8k", true}, DescriptionCase{"color8k", true},
                      DescriptionCase{"mono16k:X@2", true}, DescriptionCase{"mono8k@", false},
                      DescriptionCase{"mono8k:", false}, DescriptionCase{"mono4k", false},
                      DescriptionCase{"", false}, DescriptionCase{":LQ-4100A-QLK", false},
                      DescriptionCase{"mono8k:" + std::string(65, 'M'), false}));

TEST(SimDescriptionParse, FillsFamilyModelAndVersion) {
    SimConfig config;
    ASSERT_TRUE(ParseSimConfig("mono16k:LQ-82000A-QLK-P55@2.0.0", config));
    EXPECT_EQ(config.family, CameraFamily::Mono16K);
    EXPECT_EQ(config.model, "LQ-82000A-QLK-P55");
    EXPECT_EQ(config.version, "2.0.0");
}

// ---- Mono16K addresses ----

struct CounterCase {
    // The two counters trade addresses between the families, so each case names both.
    CameraFamily family;
    uint32_t triggerCount;       // register cleared by command 42
    uint32_t inputTriggerCount;  // the other one, which keeps counting
};

class SimTriggerCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(SimTriggerCounters, ClearResetsTheFamilysTriggerCount) {
    const CounterCase& c = GetParam();
    SimCamera camera(SimConfig{c.family, {}, {}});
    // Reading moves the counters on. Without these two reads a 0 after the clear would prove
    // nothing, and the other counter could still be at 0 when it is expected not to be.
    Ask(camera, Rd(c.triggerCount));
    Ask(camera, Rd(c.inputTriggerCount));
    Ask(camera, Wr(Addr(cmd::ExtTriggerCountClear), 1));
    EXPECT_EQ(Ask(camera, Rd(c.triggerCount)), ValueReply(c.triggerCount, 0));
    EXPECT_NE(Ask(camera, Rd(c.inputTriggerCount)), ValueReply(c.inputTriggerCount, 0));
}

// Mono16K has the same two addresses as the 8K families, but the clear command acts on the
// opposite one.
INSTANTIATE_TEST_SUITE_P(
    Families, SimTriggerCounters,
    ::testing::Values(CounterCase{CameraFamily::Mono8K, 0x0100106C, 0x01001064},
                      CounterCase{CameraFamily::Color8K, 0x0100106C, 0x01001064},
                      CounterCase{CameraFamily::Mono16K, 0x01001064, 0x0100106C}));

// The 8K addresses must be refused here, not quietly answered: a program using the wrong table
// should get an error. AddressOf resolves one register name to a different address for each
// family.
TEST(SimMono16K, BlackLevelLivesAtItsOwnAddresses) {
    SimCamera camera(SimConfig{CameraFamily::Mono16K, {}, {}});
    EXPECT_EQ(Ask(camera, Wr(0x0120C050, 100)), ValueReply(0x0120C050, 100));
    EXPECT_EQ(Ask(camera, Rd(0x0120C054)), ValueReply(0x0120C054, 0));
    EXPECT_TRUE(IsErrorReply(Ask(camera, Rd(0x01209050))));
    EXPECT_TRUE(IsErrorReply(Ask(camera, Rd(0x01209054))));
    EXPECT_EQ(camera.AddressOf("Black Level"), 0x0120C050u);
    EXPECT_EQ(SimCamera(SimConfig{CameraFamily::Mono8K, {}, {}}).AddressOf("Black Level"),
              0x01209050u);
}

// ---- Dependent registers ----

struct WidthCase {
    // The limit is the full width divided by the binning: 8192 / 2 = 4096 on the 8K families and
    // 16384 / 2 = 8192 on Mono16K.
    CameraFamily family;
    uint32_t binning;
    int32_t limit;
};

class SimWidthLimit : public ::testing::TestWithParam<WidthCase> {};

TEST_P(SimWidthLimit, FollowsBinning) {
    const WidthCase& c = GetParam();
    SimCamera camera(SimConfig{c.family, {}, {}});
    Ask(camera, Wr(Addr(cmd::BinningHorizontal), c.binning));
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::WidthLimit))), ValueReply(Addr(cmd::WidthLimit), c.limit));
}

INSTANTIATE_TEST_SUITE_P(Families, SimWidthLimit,
                         ::testing::Values(WidthCase{CameraFamily::Mono8K, 1, 8192},
                                           WidthCase{CameraFamily::Mono8K, 2, 4096},
                                           WidthCase{CameraFamily::Color8K, 1, 8192},
                                           WidthCase{CameraFamily::Color8K, 2, 4096},
                                           WidthCase{CameraFamily::Mono16K, 1, 16384},
                                           WidthCase{CameraFamily::Mono16K, 2, 8192}));

// The limit has to be worked out from the full width each time. Halving the current limit would
// leave it at 4096 after binning goes back to 1.
TEST(SimCamera, WidthLimitReturnsWhenBinningIsSwitchedOff) {
    SimCamera camera(SimConfig{});
    Ask(camera, Wr(Addr(cmd::BinningHorizontal), 2));
    Ask(camera, Wr(Addr(cmd::BinningHorizontal), 1));
    EXPECT_EQ(camera.Get(Addr(cmd::WidthLimit)), 8192);
}

TEST(SimCamera, TemperatureAndVoltageFollowTheirSelectors) {
    SimCamera camera(SimConfig{});
    int32_t temperatures[3];
    int32_t voltages[3];
    for (uint32_t selector = 0; selector < 3; ++selector) {
        // The selectors come first, because the two value registers report whichever sensor or
        // supply is selected at that moment.
        Ask(camera, Wr(Addr(cmd::DeviceTemperatureSelector), selector));
        Ask(camera, Wr(Addr(cmd::DeviceVoltageSelector), selector));
        temperatures[selector] = camera.Get(Addr(cmd::DeviceTemperature));
        voltages[selector] = camera.Get(Addr(cmd::DeviceVoltage));
        // 2000 + tenths of a degree: between 10 and 90 degrees; between 0.5 and 24 volts.
        EXPECT_GT(temperatures[selector], 2100);
        EXPECT_LT(temperatures[selector], 2900);
        EXPECT_GT(voltages[selector], 500);
        EXPECT_LT(voltages[selector], 24000);
    }
    // Different readings for selectors 0 and 1 show that the selector is obeyed; a fixed value
    // would pass the range checks alone. Selector 2 is checked for range only.
    EXPECT_NE(temperatures[0], temperatures[1]);
    EXPECT_NE(voltages[0], voltages[1]);
}

// Two reads in a row must differ, so a program polling a counter sees it move. A read directly
// after the clear still reports 0, which means the value is reported before it counts on.
TEST(SimCamera, CountersCountUpAndClear) {
    SimCamera camera(SimConfig{});
    for (CmdId cmdId :
         {cmd::ExtTriggerDropped, cmd::ExtTriggerCount, cmd::InputExtTriggerCount, cmd::SolCount,
          cmd::EolCount, cmd::AxidgtvalidCount, cmd::CameratvalidCount}) {
        uint32_t address = Addr(cmdId);
        std::string first = Ask(camera, Rd(address));
        std::string second = Ask(camera, Rd(address));
        EXPECT_GT(std::stoll(second.substr(second.find('=') + 1)),
                  std::stoll(first.substr(first.find('=') + 1)))
            << "command " << CmdNumber(cmdId);
    }
    Ask(camera, Wr(Addr(cmd::ExtTriggerDroppedClear), 1));
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::ExtTriggerDropped))),
              ValueReply(Addr(cmd::ExtTriggerDropped), 0));
}

// ---- LUT ----

TEST(SimLutAccess, StartsAsIdentity) {
    // A colour camera is used because it has three tables, selectors 0 to 2. Entry n starts as n,
    // checked at both ends, 0 and 4095, and in between.
    SimCamera camera(SimConfig{CameraFamily::Color8K, {}, {}});
    for (int32_t selector : {0, 1, 2}) {
        EXPECT_EQ(camera.LutEntry(selector, 0), 0);
        EXPECT_EQ(camera.LutEntry(selector, 1234), 1234);
        EXPECT_EQ(camera.LutEntry(selector, 4095), 4095);
    }
}

TEST(SimLutAccess, ValueRegisterReachesTheEntryBehindSelectorAndIndex) {
    SimCamera camera(SimConfig{CameraFamily::Color8K, {}, {}});
    // Selector and index must be written before the value register is used, since together they
    // decide which entry it reaches.
    Ask(camera, Wr(Addr(cmd::LutSelector), 2));  // Red
    Ask(camera, Wr(Addr(cmd::LutIndex), 100));
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::LutValue))), ValueReply(Addr(cmd::LutValue), 100));
    Ask(camera, Wr(Addr(cmd::LutValue), 7));
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::LutValue))), ValueReply(Addr(cmd::LutValue), 7));
    EXPECT_EQ(camera.LutEntry(2, 100), 7);
    EXPECT_EQ(camera.LutEntry(0, 100), 100);  // Green untouched
    EXPECT_EQ(camera.LutEntry(1, 100), 100);  // Blue untouched
    // Changing the selector keeps the index at 100, so the read now shows entry 100 of the other
    // table, still at its start value.
    Ask(camera, Wr(Addr(cmd::LutSelector), 0));
    EXPECT_EQ(Ask(camera, Rd(Addr(cmd::LutValue))), ValueReply(Addr(cmd::LutValue), 100));
}

TEST(SimLutAccess, OutOfRangeSelectorOrIndexIsRefused) {
    SimCamera mono(SimConfig{CameraFamily::Mono8K, {}, {}});
    // A monochrome camera has one table only.
    EXPECT_TRUE(IsErrorReply(Ask(mono, Wr(Addr(cmd::LutSelector), 1))));
    // The refused selector must leave the old one in place: the value register still reaches table
    // 0, entry 0, which holds 0.
    EXPECT_EQ(Ask(mono, Rd(Addr(cmd::LutValue))), ValueReply(Addr(cmd::LutValue), 0));
    SimCamera color(SimConfig{CameraFamily::Color8K, {}, {}});
    // Indexes and values both end at 4095, so 4096 is the first one refused in either register.
    EXPECT_TRUE(IsErrorReply(Ask(color, Wr(Addr(cmd::LutIndex), 4096))));
    EXPECT_TRUE(IsErrorReply(Ask(color, Wr(Addr(cmd::LutValue), 4096))));
    // Set reaches past the map, as a test that wants a broken camera needs: then reads fail.
    color.Set(Addr(cmd::LutIndex), 4096);
    EXPECT_TRUE(IsErrorReply(Ask(color, Rd(Addr(cmd::LutValue)))));
    // The write must be refused too, or it would land outside the table.
    EXPECT_TRUE(IsErrorReply(Ask(color, Wr(Addr(cmd::LutValue), 1))));
}

TEST(SimLutAccess, SaveAndLoadKeepAFlashCopy) {
    SimCamera camera(SimConfig{CameraFamily::Mono8K, {}, {}});
    // SetLutEntry reaches table 0, entry 5 directly and needs no selector or index.
    camera.SetLutEntry(0, 5, 99);
    Ask(camera, Wr(Addr(cmd::LutSave), 1));  // save
    // Changes the working table after the save. Without this, 99 would still be there even if the
    // load did nothing.
    camera.SetLutEntry(0, 5, 1);
    Ask(camera, Wr(Addr(cmd::LutLoad), 1));  // load
    EXPECT_EQ(camera.LutEntry(0, 5), 99);
}

// ---- Flash areas ----

class SimFlash : public ::testing::Test {
  protected:
    // The helpers talk to the camera through request lines and return whole replies, so refusals
    // can be checked as well. Store and Load act on the area last given to Select. Each test gets
    // its own fixture, so nothing stored in one test is found by the next.
    std::string Exposure() { return Ask(camera_, Rd(Addr(cmd::ExposureTime))); }
    std::string Select(uint32_t area) { return Ask(camera_, Wr(Addr(cmd::FlashArea), area)); }
    std::string Store() { return Ask(camera_, Wr(Addr(cmd::FlashStore), 1)); }
    std::string Load() { return Ask(camera_, Wr(Addr(cmd::FlashLoad), 1)); }

    SimCamera camera_{SimConfig{}};
};

// 5000 goes into area 2 and the live value then moves to 6000, so reading 5000 at the end shows
// that the load replaced it.
TEST_F(SimFlash, StoredAreaLoadsBack) {
    Ask(camera_, Wr(Addr(cmd::ExposureTime), 5000));
    Select(2);
    EXPECT_EQ(Store(), ValueReply(Addr(cmd::FlashStore), 1));
    Ask(camera_, Wr(Addr(cmd::ExposureTime), 6000));
    EXPECT_EQ(Load(), ValueReply(Addr(cmd::FlashLoad), 1));
    EXPECT_EQ(Exposure(), ValueReply(Addr(cmd::ExposureTime), 5000));
}

// Only area 1 is stored. Area 3 was never written and still holds the start value, so loading it
// gives 4000 and not 5000.
TEST_F(SimFlash, OtherAreasKeepTheirContent) {
    Ask(camera_, Wr(Addr(cmd::ExposureTime), 5000));
    Select(1);
    Store();
    Select(3);
    Load();
    EXPECT_EQ(Exposure(), ValueReply(Addr(cmd::ExposureTime), 4000));
}

// Area 0 can be loaded but not overwritten, which leaves a way back to the start values whatever
// was stored elsewhere.
TEST_F(SimFlash, FactoryAreaHoldsTheDefaultsAndRefusesStore) {
    Ask(camera_, Wr(Addr(cmd::ExposureTime), 5000));
    Select(0);
    EXPECT_TRUE(IsErrorReply(Store()));
    Load();
    EXPECT_EQ(Exposure(), ValueReply(Addr(cmd::ExposureTime), 4000));
}

// Loading sets binning back to 1, and the width limit has to follow without a separate write to
// the binning register.
TEST_F(SimFlash, LoadRestoresDependentRegisters) {
    Ask(camera_, Wr(Addr(cmd::BinningHorizontal), 2));
    EXPECT_EQ(camera_.Get(Addr(cmd::WidthLimit)), 4096);
    Select(0);
    Load();
    EXPECT_EQ(camera_.Get(Addr(cmd::WidthLimit)), 8192);
}

TEST_F(SimFlash, AreaOutsideTheFourIsRefused) {
    EXPECT_TRUE(IsErrorReply(Select(4)));
    // 4294967295 is -1 as a signed register value; a check against the upper limit alone would let
    // it through.
    EXPECT_TRUE(IsErrorReply(Select(4294967295u)));
    // Set skips the check on the selector, so Store and Load have to test the area themselves
    // before using it.
    camera_.Set(Addr(cmd::FlashArea), 4);  // as if the selector had taken it anyway
    EXPECT_TRUE(IsErrorReply(Store()));
    EXPECT_TRUE(IsErrorReply(Load()));
}

// Writing it takes effect at the next reset, not at once; until then it just keeps its number.
TEST_F(SimFlash, UserSetDefaultSelectorIsAPlainRegister) {
    EXPECT_EQ(Ask(camera_, Wr(Addr(cmd::UserSetDefaultSelector), 2)),
              ValueReply(Addr(cmd::UserSetDefaultSelector), 2));
    EXPECT_EQ(Ask(camera_, Rd(Addr(cmd::UserSetDefaultSelector))),
              ValueReply(Addr(cmd::UserSetDefaultSelector), 2));
}

// ---- Reset ----

TEST(SimReset, RepliesThenGoesSilent) {
    SimCamera camera(SimConfig{});
    uint32_t silent = 0;
    EXPECT_EQ(camera.HandleRequest(Wr(Addr(cmd::Reset), 1), silent),
              ValueReply(Addr(cmd::Reset), 1));
    // The first check ties the result to the constant and the second fixes the constant itself, so
    // a changed duration is noticed.
    EXPECT_EQ(silent, SimCamera::kResetSilenceMs);
    EXPECT_EQ(silent, 1000u);
    // The variable still holds 1000 from the call before, so reading 0 shows that HandleRequest
    // sets it on each call and does not leave the old time standing. Writing 0 does not start a
    // reset.
    camera.HandleRequest(Wr(Addr(cmd::Reset), 0), silent);
    EXPECT_EQ(silent, 0u);
    camera.HandleRequest(Rd(Addr(cmd::ExposureTime)), silent);
    EXPECT_EQ(silent, 0u);
}

// 5000 is stored in area 1, area 1 is made the default, and the live value moves to 7000. After
// the reset 5000 must be back: 7000 would mean nothing was loaded, 4000 that the factory area was
// taken.
TEST(SimReset, LoadsTheDefaultUserSetAndClearsCounters) {
    SimCamera camera(SimConfig{});
    Ask(camera, Wr(Addr(cmd::ExposureTime), 5000));
    Ask(camera, Wr(Addr(cmd::FlashArea), 1));
    Ask(camera, Wr(Addr(cmd::FlashStore), 1));
    Ask(camera, Wr(Addr(cmd::UserSetDefaultSelector), 1));
    Ask(camera, Wr(Addr(cmd::ExposureTime), 7000));
    // Moves the counter off its start, so that the 0 after the reset means something.
    Ask(camera, Rd(Addr(cmd::SolCount)));
    Ask(camera, Wr(Addr(cmd::Reset), 1));
    EXPECT_EQ(camera.Get(Addr(cmd::ExposureTime)), 5000);
    EXPECT_EQ(camera.Get(Addr(cmd::FlashArea)), 1);
    EXPECT_EQ(camera.Get(Addr(cmd::SolCount)), 0);
}

// ---- Values a register takes ----

struct ValueCase {
    const char* name;  // the fault the line catches
    CameraFamily family;
    uint32_t address;
    uint32_t value;
    // True when the camera must echo the value, false when it must answer with an error and keep
    // the old one.
    bool taken;
};

class SimValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SimValues, WritesOutsideTheRegistersValuesAreRefusedAndChangeNothing) {
    const ValueCase& c = GetParam();
    SimCamera camera(SimConfig{c.family, {}, {}});
    // Taken from the register directly, so the check after a refusal does not depend on a reply.
    const int32_t before = camera.Get(c.address);
    const std::string reply = Ask(camera, Wr(c.address, c.value));
    if (c.taken) {
        // The echo is signed, so the request value is converted first: 4294963201 comes back as
        // -4095.
        EXPECT_EQ(reply, ValueReply(c.address, static_cast<int32_t>(c.value)));
    } else {
        EXPECT_TRUE(IsErrorReply(reply)) << reply;
        EXPECT_EQ(camera.Get(c.address), before);
    }
}

// Pairs of cases mark where a limit lies: gamma takes 700 and refuses 701, the black level takes
// -4095 and refuses -4096, sent as 4294963200. Other pairs send one code to two families, which
// must answer differently.
INSTANTIATE_TEST_SUITE_P(
    Registers, SimValues,
    ::testing::Values(
        ValueCase{"GammaBelowRange", CameraFamily::Mono8K, 0x01203C00, 9, false},
        ValueCase{"GammaAtItsLimits", CameraFamily::Mono8K, 0x01203C00, 700, true},
        ValueCase{"GammaAboveRange", CameraFamily::Mono8K, 0x01203C00, 701, false},
        ValueCase{"BlackLevelNegative", CameraFamily::Color8K, 0x01209050, 4294963201u, true},
        ValueCase{"BlackLevelTooNegative", CameraFamily::Color8K, 0x01209050, 4294963200u, false},
        ValueCase{"PixelFormatRgbOnColour", CameraFamily::Color8K, 0x01401040, 0x02180014, true},
        ValueCase{"PixelFormatRgbOnMono", CameraFamily::Mono8K, 0x01401040, 0x02180014, false},
        ValueCase{"PixelFormatCodeZero", CameraFamily::Mono16K, 0x01401040, 0, false},
        ValueCase{"BaudRateCode", CameraFamily::Mono8K, 0x00010004, 16, true},
        ValueCase{"BaudRateAsSpeed", CameraFamily::Mono8K, 0x00010004, 115200, false},
        ValueCase{"FullConfigurationOnMono8K", CameraFamily::Mono8K, 0x01501008, 2, true},
        ValueCase{"FullConfigurationOnColour", CameraFamily::Color8K, 0x01501008, 2, false},
        ValueCase{"TapGeometry1X1OnColour", CameraFamily::Color8K, 0x01501010, 1, true},
        ValueCase{"TapGeometry1X1OnMono", CameraFamily::Mono16K, 0x01501010, 1, false},
        ValueCase{"TriggerSourceZero", CameraFamily::Mono8K, 0x01006044, 0, false},
        ValueCase{"DividerOn8K", CameraFamily::Mono8K, 0x0100604C, 8, false},
        ValueCase{"PreDividerOn16K", CameraFamily::Mono16K, 0x0100604C, 39, true},
        ValueCase{"UserIdTextTakesAnyWord", CameraFamily::Mono8K, 0x00000188, 0xFFFFFFFFu, true},
        ValueCase{"ModelTextIsReadOnly", CameraFamily::Mono8K, 0x00000044, 0x41424344, false},
        ValueCase{"CounterIsReadOnly", CameraFamily::Mono8K, 0x01001170, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The register holds a code and not the speed: 115200 baud is code 16, and writing 115200 itself
// is refused.
struct LineSpeedCase {
    int lineBaud;
    int32_t code;
};

class SimLineSpeed : public ::testing::TestWithParam<LineSpeedCase> {};

// The line speed is the fourth part of the configuration, so the register must start from it and
// not from a fixed value.
TEST_P(SimLineSpeed, BaudRateRegisterSaysTheSpeedTheCameraRunsAt) {
    SimCamera camera(SimConfig{CameraFamily::Mono8K, {}, {}, GetParam().lineBaud});
    EXPECT_EQ(camera.Get(camera.AddressOf("Baud Rate")), GetParam().code);
}

// A speed without a code falls back to 1, the code of 9600, rather than leaving the register with
// a value it would not take.
INSTANTIATE_TEST_SUITE_P(Speeds, SimLineSpeed,
                         ::testing::Values(LineSpeedCase{9600, 1}, LineSpeedCase{115200, 16},
                                           LineSpeedCase{460800, 64},
                                           LineSpeedCase{57600, 1}));  // no code: the default

// Lets a test play a camera that answers but will not take a setting. Reads of the register and
// writes to its neighbours go on as before.
TEST(SimFaults, RefusedWritesLeaveTheRegisterAndOthersAlone) {
    SimCamera camera(SimConfig{});
    camera.RefuseWritesTo(0x01001010);
    EXPECT_TRUE(IsErrorReply(Ask(camera, Wr(0x01001010, 5000))));
    EXPECT_EQ(camera.Get(0x01001010), 4000);
    EXPECT_EQ(Ask(camera, Rd(0x01001010)), ValueReply(0x01001010, 4000));
    EXPECT_EQ(Ask(camera, Wr(0x0100101C, 9000)), ValueReply(0x0100101C, 9000));
    // Address 0 lifts the refusal, and the same write that failed above now succeeds.
    camera.RefuseWritesTo(0);
    EXPECT_EQ(Ask(camera, Wr(0x01001010, 5000)), ValueReply(0x01001010, 5000));
}

}  // namespace
}  // namespace cam::sim
