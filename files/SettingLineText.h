#pragma once
// One line of a setting file as text. Blanks (spaces and tabs) mean nothing anywhere in a line.
// What is left is a setting line when it starts the way every register address does, with "0x"
// (or "0X") and a hexadecimal digit; it then has to be ADDRESS=VALUE. Any other line (a comment,
// a note, an empty line) is no setting line and is passed over.

#include <string>
#include <string_view>

namespace cam {

struct SettingLineText {
    bool isSetting = false;  // starts like a register address
    bool hasEquals = false;
    std::string address;  // before the first "=" (the whole line without one), blanks removed
    std::string value;    // after the first "=", blanks removed
};

SettingLineText SplitSettingLine(std::string_view line);

// The line as an operator can read it in a message: in quotes, without the blanks around it and
// its line end, other bytes outside printable ASCII as \xNN.
std::string QuotedLine(std::string_view line);

}  // namespace cam
