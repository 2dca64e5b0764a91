// Text from the camera as a terminal or a log shows it: every control character written out, a
// backslash doubled, so no camera can drive the user's terminal and the result reads back
// unambiguously.

#include <gtest/gtest.h>

#include <cstdio>

#include "protocol/ShownText.h"

namespace cam {
namespace {

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

class EscapedControls : public testing::TestWithParam<ShownCase> {};

TEST_P(EscapedControls, WritesOutWhatATerminalWouldActOn) {
    EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapedControls,
    testing::Values(ShownCase{"PlainTextKept", "LQ-4100TZ-QLK 1.0.2", "LQ-4100TZ-QLK 1.0.2"},
                    // a colour switch would reach the terminal as it stands
                    ShownCase{"EscapeSequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
                    // a CR would let the camera overwrite what the line printed before it
                    ShownCase{"CarriageReturn", "ok\rfake", "ok\\x0dfake"},
                    ShownCase{"ZeroByte", std::string("a\0b", 3), "a\\x00b"},
                    ShownCase{"Delete", "a\x7f", "a\\x7f"},
                    // without the doubled backslash a camera's "\x1b" would read as an ESC
                    ShownCase{"Backslash", "C:\\x1b", "C:\\\\x1b"},
                    ShownCase{"Utf8Kept", "M\xC3\xBCller \xE2\x82\xAC \xC2\xA0",
                              "M\xC3\xBCller \xE2\x82\xAC \xC2\xA0"},
                    // U+009B is the one-character CSI of 8-bit terminals
                    ShownCase{"C1ControlAsUtf8",
                              "a\xC2\x9B"
                              "2J",
                              "a\\x9b2J"},
                    ShownCase{"FirstC1Control", "\xC2\x80", "\\x80"},
                    // bytes that are no UTF-8 are written out too, so the result always is UTF-8
                    ShownCase{"LoneC1Byte",
                              "a\x9b"
                              "2J",
                              "a\\x9b2J"},
                    ShownCase{"Latin1Byte", "M\xFCller", "M\\xfcller"},
                    ShownCase{"OverlongSlash", "\xC0\xAF", "\\xc0\\xaf"},
                    ShownCase{"CutSequence", "\xE2\x82", "\\xe2\\x82"},
                    ShownCase{"Surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscapedControlsEveryByte, EachControlCharacterAsItsHexCode) {
    for (int b = 0; b < 0x20; ++b) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "\\x%02x", b);
        EXPECT_EQ(EscapeControls(std::string(1, static_cast<char>(b))), expected) << b;
    }
    for (int b = 0x20; b < 0x7F; ++b) {
        if (b == '\\') continue;
        EXPECT_EQ(EscapeControls(std::string(1, static_cast<char>(b))), std::string(1, char(b)));
    }
}

class ShownWireBytes : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownWireBytes, ReadAsLatin1ThenEscaped) {
    EXPECT_EQ(ShownBytes(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShownWireBytes,
    testing::Values(ShownCase{"Reply", "0x01001010=5000", "0x01001010=5000"},
                    ShownCase{"Latin1Letter", "M\xFCller", "M\xC3\xBCller"},
                    ShownCase{"Escape", "\x1b]0;title\x07", "\\x1b]0;title\\x07"},
                    // one byte each: a C1 control as Latin-1, not the tail of a UTF-8 pair
                    ShownCase{"C1Byte",
                              "\x9b"
                              "2J",
                              "\\x9b2J"},
                    ShownCase{"Utf8PairIsTwoCharacters", "\xC2\x9B", "\xC3\x82\\x9b"},
                    ShownCase{"Backslash", "a\\b", "a\\\\b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cam
