// The value texts beside the controls and the microsecond entries converted back to ticks.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/DisplayFormat.h"

namespace cam {
namespace {

// Clamp results expected from the parsers: an entry such as 1e12 or 99999999999 must stop at kMax,
// and its negative at kMin, instead of wrapping to an unrelated value.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// 12.5 ns, as the period rows show: 8000 ticks read 100.0000us. Both lengths come from
// TickLengthNs itself, so a wrong tick length also breaks the conversion rows further down.
const double kTick = TickLengthNs(CameraFamily::Mono8K, 0);
const double kFastTick = TickLengthNs(CameraFamily::Mono16K, 200);

TEST(TickLength, FastClockOnlyForMono16KFromVersion200) {
    // EXPECT_EQ on doubles has no tolerance, and that is needed here: 125.0 / 12 differs from the
    // constant by only about 3e-11, so a comparison within 1e-9 would accept either value.
    EXPECT_EQ(kFastTick, 10.4166666667);
    EXPECT_NE(kFastTick, 125.0 / 12) << "the camera's constant, not the exact fraction";
    EXPECT_EQ(TickLengthNs(CameraFamily::Mono16K, 199), 12.5) << "version boundary";
    EXPECT_EQ(TickLengthNs(CameraFamily::Color8K, 300), 12.5) << "version alone is not enough";
    EXPECT_EQ(TickLengthNs(CameraFamily::Unidentified, 300), 12.5) << "no camera";
}

struct PeriodCase {
    int32_t ticks;
    double tickNs;
    const char* micro;
    const char* rate;
    // Names the mistake a failing row points to, so the text describes wrong behaviour and not the
    // expected result. The other case structs use their fault field in the same way.
    const char* fault;
};

class PeriodText : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodText, MicrosecondsAndRate) {
    const PeriodCase& c = GetParam();
    EXPECT_EQ(FormatMicroseconds(c.ticks, c.tickNs), c.micro) << c.fault;
    EXPECT_EQ(FormatLineRate(c.ticks, c.tickNs), c.rate) << c.fault;
}

// The time is ticks * tickNs / 1000 and the rate is 1e9 / (ticks * tickNs). For 3 ticks of 12.5 ns
// that is 37.5 ns, hence 0.0375us and 26666666.6667hz. Zero ticks must give a rate of 0 instead of
// an infinity, and a negative count keeps its sign in both texts.
INSTANTIATE_TEST_SUITE_P(
    Values, PeriodText,
    ::testing::Values(
        PeriodCase{8000, kTick, "100.0000us", "10000.0000hz", "plain 12.5 ns period"},
        PeriodCase{8000, kFastTick, "83.3333us", "12000.0000hz", "fast clock tick ignored"},
        PeriodCase{0, kTick, "0.0000us", "0.0000hz", "zero period divides by zero"},
        PeriodCase{3, kTick, "0.0375us", "26666666.6667hz", "integer division of the rate"},
        PeriodCase{-8000, kTick, "-100.0000us", "-10000.0000hz", "register read as unsigned"}));

// Picks the conversion a row goes through. The two are tested apart because the same text can give
// different tick counts: the line period is worked out in double precision, the exposure in
// single.
enum class Entry { LinePeriod, Exposure };

struct EntryCase {
    Entry entry;
    const char* text;
    double tickNs;
    int32_t ticks;
    const char* fault;
};

class EntryTicks : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTicks, TextToTicks) {
    const EntryCase& c = GetParam();
    const int32_t ticks = c.entry == Entry::LinePeriod ? LinePeriodTicksFromText(c.text, c.tickNs)
                                                       : ExposureTicksFromText(c.text, c.tickNs);
    EXPECT_EQ(ticks, c.ticks) << c.fault;
}

constexpr Entry kLine = Entry::LinePeriod;
constexpr Entry kExp = Entry::Exposure;

// A nudge of 0.00001 us is added before the division, and the quotient is cut toward zero: -100
// becomes -99.99999 us, so -7999 ticks. Near 256 single-precision values lie about 0.00003 apart,
// so for an exposure of 256.2750 the nudge is lost and 20501.9995 gives 20501, while double gives
// 20502. Near 128 the spacing is about 0.000015, so the nudge rounds up to a whole step and
// 128.0104 gains a tick, 12289 instead of 12288.
INSTANTIATE_TEST_SUITE_P(
    Values, EntryTicks,
    ::testing::Values(
        EntryCase{kLine, "100", kTick, 8000, "12.5 ns tick"},
        EntryCase{kLine, "100", kFastTick, 9600, "fast clock tick ignored"},
        EntryCase{kLine, "83.3333", kFastTick, 7999, "rounded instead of truncated"},
        EntryCase{kLine, "0.0125", kTick, 1, "missing 0.00001 nudge loses a tick"},
        EntryCase{kLine, "100.0000us", kTick, 8000, "unit after the number rejected"},
        EntryCase{kLine, " \t+100", kTick, 8000, "leading blanks or plus sign rejected"},
        EntryCase{kLine, "-100", kTick, -7999, "negative truncated toward minus infinity"},
        EntryCase{kLine, ".5", kTick, 40, "number starting with the point rejected"},
        EntryCase{kLine, "abc", kTick, 0, "no number is not 0"},
        EntryCase{kLine, "", kTick, 0, "empty text"},
        EntryCase{kLine, "inf", kTick, 0, "infinity word taken as a number"},
        EntryCase{kLine, "nan", kTick, 0, "NaN word taken as a number"},
        EntryCase{kLine, "0x10", kTick, 0, "hexadecimal taken as a number"},
        EntryCase{kLine, "1e12", kTick, kMax, "huge period wraps instead of clamping"},
        EntryCase{kLine, "-1e12", kTick, kMin, "huge negative period wraps"},
        EntryCase{kLine, "1e400", kTick, kMax, "double overflow in the text not clamped"},
        EntryCase{kLine, "-1e400", kTick, kMin, "negative double overflow not clamped"},
        EntryCase{kLine, "1e-400", kTick, 0, "underflow taken for overflow"},
        EntryCase{kLine, "0.0000000000000000000001e-390", kTick, 0, "underflow by digits"},
        EntryCase{kLine, "256.2750", kTick, 20502, "line period read in single precision"},
        EntryCase{kExp, "256.2750", kTick, 20501, "exposure read in double precision"},
        EntryCase{kLine, "128.0104", kFastTick, 12288, "line period nudged in single"},
        EntryCase{kExp, "128.0104", kFastTick, 12289, "exposure nudged in double"},
        EntryCase{kExp, "100", kTick, 8000, "exposure at 12.5 ns"},
        EntryCase{kExp, "1e30", kTick, kMax, "huge exposure wraps instead of clamping"},
        EntryCase{kExp, "1e39", kTick, kMax, "single-precision overflow not clamped"},
        EntryCase{kExp, "-1e39", kTick, kMin, "negative single-precision overflow"},
        EntryCase{kExp, "inf", kTick, 0, "infinity word taken as an exposure"},
        EntryCase{kExp, "x5", kTick, 0, "text before the number accepted"}));

struct TextCase {
    // A plain function pointer, so a formatter can be listed here only if it takes exactly one
    // int32_t and returns std::string.
    std::string (*format)(int32_t);
    int32_t raw;
    const char* text;
    const char* fault;
};

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueText, Formats) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.format(c.raw), c.text) << c.fault;
}

// Temperature is (raw - 2000) / 10 and voltage raw / 1000, both in single precision: 167774170
// would be 16777217.0, which a float cannot hold, so 16777216.0 is expected. The pixel size is
// bits 16 to 23 of the format code: 0x010A0046 holds 0x0A there, which is 10.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueText,
    ::testing::Values(
        TextCase{FormatTemperature, 2345, "34.5\u00B0C", "offset, scale or unit wrong"},
        TextCase{FormatTemperature, 1995, "-0.5\u00B0C", "integer division drops the tenth"},
        TextCase{FormatTemperature, 167774170, "16777216.0\u00B0C", "not single precision"},
        TextCase{FormatTemperature, kMin, "-214748560.0\u00B0C", "raw - 2000 overflows"},
        TextCase{FormatVoltage, 1200, "1.200V", "millivolts not scaled"},
        TextCase{FormatVoltage, 1, "0.001V", "integer division"},
        TextCase{FormatVoltage, kMax, "2147483.750V", "not single precision"},
        TextCase{PixelSizeText, 0x010A0046, "Bpp10", "wrong bit field"},
        TextCase{PixelSizeText, 0x02180014, "Bpp24", "colour format"},
        TextCase{PixelSizeText, static_cast<int32_t>(0xFF200000u), "Bpp32", "sign extended"},
        TextCase{FormatRegisterValue, -1, "-1", "register shown unsigned"},
        TextCase{FormatRegisterValue, kMin, "-2147483648", "lowest value"}));

struct IntegerCase {
    const char* text;
    int value;
    const char* fault;
};

class LeadingIntegerText : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(LeadingIntegerText, Parses) {
    EXPECT_EQ(LeadingInteger(GetParam().text), GetParam().value) << GetParam().fault;
}

// Parsing stops at the first character that cannot continue a decimal number, so "0x1F" gives 0
// and "12.9" gives 12. Overflow must be judged by value and not by digit count, since 24 digits
// with leading zeros are still 42.
INSTANTIATE_TEST_SUITE_P(
    Values, LeadingIntegerText,
    ::testing::Values(IntegerCase{"4095", 4095, "plain number"},
                      IntegerCase{"  -7x", -7, "blanks, sign or trailing text"},
                      IntegerCase{"\t+12", 12, "tab or plus sign"},
                      IntegerCase{"12.9", 12, "fraction rounded"},
                      IntegerCase{"abc", 0, "no number"}, IntegerCase{"", 0, "empty text"},
                      IntegerCase{"- 5", 0, "blank after the sign accepted"},
                      IntegerCase{"0x1F", 0, "hexadecimal accepted"},
                      IntegerCase{"2147483647", kMax, "largest value"},
                      IntegerCase{"99999999999", kMax, "overflow wraps"},
                      IntegerCase{"-2147483648", kMin, "lowest value"},
                      IntegerCase{"-99999999999999999999999", kMin, "long negative wraps"},
                      IntegerCase{"000000000000000000000042", 42,
                                  "leading zeros counted as magnitude"}));

}  // namespace
}  // namespace cam
