#pragma once
// The wire's grammar as tables of cases, run by every party that speaks it: the codec itself
// (test_protocol_wire.cpp), the tool's exchange over a line, the share server with its clients
// (test_share_wire.cpp) and the simulated camera (test_sim_wire.cpp). One table, so the tool,
// the server and the camera accept one language.

#include <cstdint>
#include <optional>
#include <vector>

#include "wire/WireCodec.h"

namespace cam::test {

// A reply's value text and the 32 bits it names; none for a failed exchange.
struct ReplyValueCase {
    const char* text;
    std::optional<uint32_t> bits;
    const char* what;
};

inline const std::vector<ReplyValueCase>& ReplyValueCases() {
    static const std::vector<ReplyValueCase> cases = {
        {"10", 10u, "plain decimal"},
        {"0010", 10u, "a leading zero is decimal, not octal"},
        {"0", 0u, "zero"},
        {"+12", 12u, "a plus sign"},
        {"-5", 4294967291u, "a negative number names its two's complement"},
        {"-1", 4294967295u, "-1 is all bits set"},
        {"4294967295", 4294967295u, "the unsigned top is all bits set too"},
        {"3000000000", 3000000000u, "above the signed range, not clamped"},
        {"-2147483648", 2147483648u, "the signed bottom"},
        {"0x1F", 31u, "hexadecimal"},
        {"0X1f", 31u, "either case of prefix and digits"},
        {"0xFFFFFFFF", 4294967295u, "eight hex digits"},
        {"0x00000000FF", 255u, "leading zeros do not count"},
        {" 12 ", 12u, "blanks around the value"},
        {"", std::nullopt, "empty"},
        {"99999999999", std::nullopt, "above 32 bits"},
        {"4294967296", std::nullopt, "one above 32 bits"},
        {"-2147483649", std::nullopt, "below the signed range"},
        {"0x100000000", std::nullopt, "nine hex digits of value"},
        {"12 34", std::nullopt, "blanks inside"},
        {"5,abc", std::nullopt, "trailing characters after a comma"},
        {"12abc", std::nullopt, "trailing letters"},
        {"&H1F", std::nullopt, "&H is no prefix of this wire"},
        {"abc", std::nullopt, "a word"},
        {"0x", std::nullopt, "a prefix alone"},
        {"--5", std::nullopt, "two signs"},
        {"-0x10", std::nullopt, "a sign before hexadecimal"},
        {"1e3", std::nullopt, "an exponent"},
        {"1.0", std::nullopt, "a fraction"},
    };
    return cases;
}

// A request line as a camera reads it (without its line end), and what it asks; none when it
// is no request.
struct RequestCase {
    const char* line;
    std::optional<WireRequest> request;
    const char* what;
};

inline const std::vector<RequestCase>& RequestCases() {
    constexpr RequestKind rd = RequestKind::Read;
    constexpr RequestKind wr = RequestKind::Write;
    static const std::vector<RequestCase> cases = {
        {"rd 0x01600310", WireRequest{rd, 0x01600310, 0}, "the tool's read"},
        {"wr 0x01600310 3", WireRequest{wr, 0x01600310, 3}, "the tool's write"},
        {"RD 0x1600310", WireRequest{rd, 0x01600310, 0}, "either case, fewer digits"},
        {"  wr\t0X01600310   4294967295 ", WireRequest{wr, 0x01600310, 4294967295u},
         "blanks and tabs around the words, the largest value"},
        {"hello", std::nullopt, "a word"},
        {"rd 0xZZ", std::nullopt, "no hex digits"},
        {"rd 0x1 5", std::nullopt, "a value after a read"},
        {"wr 0x01600310", std::nullopt, "a write without value"},
        {"wr 0x1 4294967296", std::nullopt, "a value above 32 bits"},
        {"wr 0x1 -1", std::nullopt, "a signed value (the wire's values are unsigned)"},
        {"rd 0x123456789", std::nullopt, "nine address digits"},
        {"rd 01600310", std::nullopt, "an address without 0x"},
        {"rdx 0x1", std::nullopt, "another verb"},
    };
    return cases;
}

}  // namespace cam::test
