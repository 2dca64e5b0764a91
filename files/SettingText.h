#pragma once
// The setting lines of a file, read without judging them against a camera: which register each
// line names on a camera of a family, its value, and the lines that hold no value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/CameraFamily.h"
#include "protocol/CommandIds.h"

namespace cam {

class CommandTable;
class TextPieceReader;

// A line of a setting file that names a register and a value ("ADDRESS=VALUE").
struct SettingLine {
    int piece;                   // index of the piece it came in
    int line;                    // its line in the file, from 1
    std::optional<CmdId> cmdId;  // none: the camera has no register at `address`
    int32_t value;               // the register's 32 bits
    std::string address;         // as written, blanks removed
    std::string valueText;       // as written, blanks removed
};

// A setting line that holds no register value: a value that is no number or does not fit 32
// bits, or no "=" at all.
struct BadSettingLine {
    int line;
    std::optional<CmdId> cmdId;
    std::string address;
    bool hasEquals;
    std::string text;  // the value as written; without "=", the whole line in quotes
};

// The setting lines among the pieces of a file, at most `keepAtMost` of them kept in `lines`;
// `count` counts them all.
struct SettingText {
    int pieces = 0;
    long long count = 0;
    std::vector<SettingLine> lines;
    // The first bad lines (the first few are enough to name), and how many there are.
    std::vector<BadSettingLine> badLines;
    long long badCount = 0;
};

// Reads every piece of `reader` from the start; `table` and `family` name the registers of the
// camera the file is meant for.
SettingText ScanSettingText(TextPieceReader& reader, const CommandTable& table, CameraFamily family,
                            size_t keepAtMost);

}  // namespace cam
