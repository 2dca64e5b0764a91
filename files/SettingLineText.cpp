#include "files/SettingLineText.h"

#include <cctype>
#include <cstdio>

namespace cam {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether `line`, blanks removed, starts with "0x" or "0X" and a hexadecimal digit. Looks at no
// more than that, so the pieces of a file that is no setting file cost little.
bool StartsLikeAnAddress(std::string_view line) {
    char first[3];
    size_t n = 0;
    for (size_t i = 0; i < line.size() && n < 3; ++i)
        if (!IsBlank(line[i])) first[n++] = line[i];
    return n == 3 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X') &&
           std::isxdigit(static_cast<unsigned char>(first[2]));
}

}  // namespace

SettingLineText SplitSettingLine(std::string_view line) {
    SettingLineText split;
    split.isSetting = StartsLikeAnAddress(line);
    if (!split.isSetting) return split;
    std::string text;
    for (char c : line)
        if (!IsBlank(c)) text.push_back(c);
    const size_t equals = text.find('=');
    split.hasEquals = equals != std::string::npos;
    split.address = text.substr(0, equals);
    if (split.hasEquals) split.value = text.substr(equals + 1);
    return split;
}

std::string QuotedLine(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    std::string quoted = "\"";
    for (unsigned char c : line) {
        if (c >= 0x20 && c < 0x7F) {
            quoted += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            quoted += hex;
        }
    }
    return quoted + "\"";
}

}  // namespace cam
