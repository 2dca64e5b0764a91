#pragma once
// The one grammar of the register protocol, for both ends of the line:
//
//   request  "rd 0xADDRESS" | "wr 0xADDRESS VALUE", sent as "rd 0x%08X\r\n" and "wr 0x%08X %u\r\n"
//   answer   "0xADDRESS=VALUE" (blanks around the name and the value do not matter)
//   prompt   "OK>", exactly, after every answer
//
// Anything else the camera sends before its prompt (a line without "=") is its refusal. A reply
// value is read strictly: a decimal number with an optional sign, or "0x"/"0X" and hexadecimal
// digits; a leading zero is decimal (nothing on this wire is octal). Every number from
// -2147483648 to 4294967295 names the register's 32 bits, so -1 and 4294967295 are one value.
// Anything else (empty, out of that range, blanks inside, trailing characters, "&H1F") is no
// value. Line ends: see LineSplitter.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cam {

enum class RequestKind { Read, Write };

struct WireRequest {
    RequestKind kind = RequestKind::Read;
    uint32_t address = 0;
    uint32_t value = 0;  // Write: the value, unsigned decimal on the wire

    bool operator==(const WireRequest&) const = default;
};

inline constexpr std::string_view kPrompt = "OK>";

// "rd 0x01001010" / "wr 0x01001010 5000", without a line end.
std::string RequestText(const WireRequest& request);
// RequestText with the CR LF the camera expects.
std::string FormatRequest(const WireRequest& request);
inline std::string FormatRead(uint32_t address) {
    return FormatRequest({RequestKind::Read, address, 0});
}
inline std::string FormatWrite(uint32_t address, uint32_t value) {
    return FormatRequest({RequestKind::Write, address, value});
}

// A request line as a camera reads it, without its line end: "rd" or "wr" in either case,
// blanks, tabs or CR between the words and around them, "0x" with 1 to 8 hexadecimal digits, and
// for "wr" an unsigned decimal up to 4294967295. Nothing else is a request.
std::optional<WireRequest> ParseRequest(std::string_view line);
// A line of nothing but blanks, tabs and CR: a camera ignores it, and so do its servers.
bool IsBlankLine(std::string_view line);

enum class ReplyKind {
    Prompt,  // "OK>": the camera is done with the request
    Answer,  // a line holding "=": an answer, naming a register and a value
    Other,   // anything else: before a prompt, the camera's refusal
};

struct ReplyLine {
    ReplyKind kind = ReplyKind::Other;
    // Answer: the register the name before "=" names, when it is an address ("0x" and 1 to 8
    // hexadecimal digits, either case).
    std::optional<uint32_t> address;
    // Answer: the text after the first "=", blanks around it removed.
    std::string valueText;
};

ReplyLine ParseReplyLine(std::string_view line);

// The 32 bits a reply value names, or nothing when the text is no value (see above).
std::optional<uint32_t> ParseReplyValue(std::string_view text);

// "0x01001010=-5": an answer as a camera sends it, without a line end.
std::string FormatAnswer(uint32_t address, int32_t value);

}  // namespace cam
