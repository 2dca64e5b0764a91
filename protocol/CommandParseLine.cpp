// Command::ParseLine: the "ADDRESS=VALUE" lines of setting files. Not the wire's grammar: a file
// line drops every blank, may use "?" as its separator and "&H" hexadecimal values.

#include <climits>
#include <cstdlib>

#include "protocol/Command.h"
#include "protocol/CommandTable.h"

namespace cam {

namespace {

int32_t Saturate(long long v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Decimal with optional sign up to the first non-digit; 0 without digits; saturating.
int32_t ParseDecimal(const std::string& text) {
    return Saturate(std::strtoll(text.c_str(), nullptr, 10));
}

// "&H" followed by hexadecimal digits: an unsigned 32-bit number whose bits form the result.
int32_t ParseAmpersandHex(const std::string& digits) {
    uint32_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16u + static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(v);
}

// Fills the text fields of `parsed`: blanks, CR and LF removed, then name, separator and value
// texts. False when the line has neither "=" nor "?".
bool SplitLine(const std::string& line, ParsedLine& parsed) {
    parsed = ParsedLine{};
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') parsed.text.push_back(c);
    size_t sep = parsed.text.find('=');
    if (sep == std::string::npos) sep = parsed.text.find('?');
    if (sep == std::string::npos) {
        parsed.parseError = true;
        return false;
    }
    parsed.name = parsed.text.substr(0, sep);
    parsed.separator = parsed.text.substr(sep, 1);
    std::string rest = parsed.text.substr(sep + 1);
    size_t comma = parsed.separator == "=" ? rest.find(',') : std::string::npos;
    parsed.valueText = rest.substr(0, comma);
    if (comma != std::string::npos) parsed.secondValueText = rest.substr(comma + 1);
    return true;
}

}  // namespace

bool Command::ParseLine(const std::string& line, ParsedLine& parsed) const {
    if (!SplitLine(line, parsed)) return false;
    parsed.cmd = table_.FindCmdByAddressText(parsed.name, family_);
    if (!parsed.cmd) {
        parsed.parseError = true;
        return false;
    }
    parsed.intValue = parsed.valueText.rfind("&H", 0) == 0
                          ? ParseAmpersandHex(parsed.valueText.substr(2))
                          : ParseDecimal(parsed.valueText);
    return true;
}

}  // namespace cam
