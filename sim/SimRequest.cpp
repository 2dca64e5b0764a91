/*
 * Turns one text line of the register protocol into a SimRequest. The line is cut into words at
 * blanks, tabs and CRs, the verb fixes how many words there must be, and the address and value are
 * then parsed strictly. No state is kept between calls. Both public functions share one notion of
 * a blank, so a line counts as blank exactly when it splits into no words.
 */
#include "sim/SimRequest.h"

#include <cctype>
#include <vector>

namespace cam::sim {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (!IsBlank(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ParseAddress(const std::string& text, uint32_t& address) {
    // The length limits leave 1 to 8 digits after the prefix, so the shifts below cannot push bits
    // out of 32.
    if (text.size() < 3 || text.size() > 10 || text[0] != '0' ||
        (text[1] != 'x' && text[1] != 'X')) {
        return false;
    }
    uint32_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                : -1;
        if (digit < 0) return false;
        // Each digit moves the earlier ones up four bits: "0x1F" gives 1, then 0x10 | 0xF = 0x1F.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    address = value;
    return true;
}

bool ParseUnsigned(const std::string& text, uint32_t& out) {
    // Ten digits reach at most 9999999999, which fits 64 bits, so the range check after the loop
    // sees the true value.
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

bool IsBlankLine(const std::string& line) {
    for (char c : line) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

bool ParseSimRequest(const std::string& line, SimRequest& out) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return false;
    std::string verb = Lower(words[0]);
    SimRequest request;
    request.write = verb == "wr";
    if (verb != "rd" && verb != "wr") return false;
    if (words.size() != (request.write ? 3u : 2u)) return false;
    if (!ParseAddress(words[1], request.address)) return false;
    if (request.write && !ParseUnsigned(words[2], request.value)) return false;
    // Assigned only once everything has parsed, so a refused line leaves the caller's request
    // unchanged.
    out = request;
    return true;
}

}  // namespace cam::sim
