#include "files/LutFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "comm/Host.h"
#include "files/AtomicFileWriter.h"
#include "files/TextPieceReader.h"
#include "lut/LutEditorSet.h"

namespace cam {

namespace {

constexpr size_t kMaxPiece = 126;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

enum class LineResult { Ok, BadCount, BadFormat, BadValue };

struct LutLine {
    long long value[kLutChannels] = {0, 0, 0};  // Red, Green, Blue; saturates at INT_MAX
    std::string text[kLutChannels];             // each field as written
    std::string badField;                       // the field that is no number (BadValue)
};

// The tables of a file being read: nothing reaches the editors before the whole file is good.
struct LutRead {
    std::string name;
    bool monochrome = false;
    bool clamp = false;
    LutTable tables[kLutChannels] = {};
    int entries = 0;
    bool clampReported = false;
};

// One field: digits with blanks around them and nothing else; `field` loses the blanks. Too many
// digits count as too large.
bool ParseField(std::string_view& field, long long& value) {
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        field = {};
        return false;
    }
    field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
    value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return false;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return true;
}

// Splits one data line into its fields, comma by comma. A colour line has three (Red, Green,
// Blue); a monochrome line starts in the Green field and has one or two.
LineResult ParseLutLine(std::string_view line, bool monochrome, LutLine& out) {
    out = LutLine{};
    int field = monochrome ? 1 : 0;
    for (;;) {
        const size_t comma = line.find(',');
        std::string_view text = line.substr(0, comma);
        if (!ParseField(text, out.value[field])) {
            out.badField = text;
            return LineResult::BadValue;
        }
        out.text[field] = text;
        if (comma == std::string_view::npos) break;
        if (field == kLutChannels - 1) return LineResult::BadCount;
        ++field;
        line.remove_prefix(comma + 1);
    }
    if (!monochrome && field != kLutChannels - 1) return LineResult::BadFormat;
    return LineResult::Ok;
}

void ShowError(const Host& host, const std::string& text) {
    host.Message(text, MessageIcon::Error);
}

// "Invalid line format" and the like, with the place on a second line.
void ShowLineError(const Host& host, const std::string& text, const std::string& name, int line) {
    ShowError(host, text + "\nline " + std::to_string(line) + " of " + name);
}

// A field as the operator can read it: bytes outside printable ASCII as \xNN.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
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

// The header line: present, and no data line. A UTF-8 byte order mark before it is ignored.
bool ReadHeader(TextPieceReader& reader, const LutRead& read, const Host& host) {
    std::string piece;
    const bool present = reader.Next(piece);
    std::string_view header = piece;
    // A header longer than a piece goes on in the next pieces: they are no data lines.
    for (std::string rest = piece; rest.size() == kMaxPiece && !rest.ends_with('\n');)
        if (!reader.Next(rest)) break;
    if (header.starts_with(kUtf8Mark)) header.remove_prefix(kUtf8Mark.size());
    const bool text = std::any_of(header.begin(), header.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    });
    if (present && text) return true;
    ShowLineError(host, "Missing header line (\"GammaData\")", read.name, 1);
    return false;
}

// Stores one value; one out of 0..4095 is refused, or clamped (and reported once) when the read
// clamps.
bool StoreValue(LutRead& read, int channel, const LutLine& values, int line, const Host& host) {
    const long long value = values.value[channel];
    if (value > kLutMaxValue) {
        const std::string what = "Invalid data value " + Quoted(values.text[channel]) +
                                 ": outside 0 to " + std::to_string(kLutMaxValue);
        if (!read.clamp) {
            ShowLineError(host, what, read.name, line);
            return false;
        }
        if (!read.clampReported)
            ShowLineError(host, what + ", clamped to " + std::to_string(kLutMaxValue), read.name,
                          line);
        read.clampReported = true;
    }
    read.tables[channel][read.entries] = ClampLutValue(value);
    return true;
}

// Checks one data line and stores its entry; false after showing what is wrong with it.
bool ReadDataLine(std::string_view piece, int line, LutRead& read, const Host& host) {
    if (piece.size() == kMaxPiece && !piece.ends_with('\n')) {
        ShowLineError(host, "Invalid data value: the line is too long", read.name, line);
        return false;
    }
    if (piece.ends_with('\n')) piece.remove_suffix(1);
    LutLine values;
    switch (ParseLutLine(piece, read.monochrome, values)) {
        case LineResult::BadCount:
            ShowLineError(host, "Invalid data count format", read.name, line);
            return false;
        case LineResult::BadFormat:
            ShowLineError(host, "Invalid line format", read.name, line);
            return false;
        case LineResult::BadValue:
            ShowLineError(host, "Invalid data value " + Quoted(values.badField), read.name, line);
            return false;
        case LineResult::Ok:
            break;
    }
    if (read.entries == kLutEntries) {
        ShowLineError(host, "Too many data", read.name, line);
        return false;
    }
    for (int c = 0; c < kLutChannels; ++c)
        if (!StoreValue(read, c, values, line, host)) return false;
    ++read.entries;
    return true;
}

// Reads the whole file into `read`; false after showing the first problem.
bool ReadEntries(TextPieceReader& reader, LutRead& read, const Host& host) {
    if (!ReadHeader(reader, read, host)) return false;
    std::string piece;
    int lastLine = 1;
    while (reader.Next(piece)) {
        lastLine = reader.LineNumber();
        if (!ReadDataLine(piece, lastLine, read, host)) return false;
    }
    if (read.entries == kLutEntries) return true;
    ShowLineError(host,
                  "Too few data: " + std::to_string(read.entries) + " of " +
                      std::to_string(kLutEntries) + " entries",
                  read.name, lastLine + 1);
    return false;
}

int ReadLutPieces(TextPieceReader& reader, const std::string& name, CameraFamily family, bool clamp,
                  LutEditorSet& editors, const Host& host) {
    auto read = std::make_unique<LutRead>();
    read->name = name;
    read->monochrome = IsMonochrome(family);
    read->clamp = clamp;
    if (!ReadEntries(reader, *read, host)) return 0;
    for (int c = 0; c < kLutChannels; ++c) {
        const LutChannel channel = static_cast<LutChannel>(c);
        editors.table(channel) = read->tables[c];
        LutEditorModel& editor = editors.editor(channel);
        editor.SetEditorMode(LutEditorMode::View);
        editor.Repaint();
        editor.DrawCurve();
    }
    return 1;
}

}  // namespace

int ReadLutFile(const std::string& path, CameraFamily family, LutEditorSet& editors,
                const Host& host, bool clamp) {
    TextPieceReader reader(kMaxPiece);
    if (!reader.Open(path)) {
        ShowError(host, path + "\nCouldn't open this file\n" + std::strerror(reader.error()));
        return 0;
    }
    return ReadLutPieces(reader, path, family, clamp, editors, host);
}

int ReadLutText(const std::string& name, std::string_view text, CameraFamily family,
                LutEditorSet& editors, const Host& host, bool clamp) {
    TextPieceReader reader(kMaxPiece);
    reader.SetText(text);
    return ReadLutPieces(reader, name, family, clamp, editors, host);
}

std::string LutFileContents(CameraFamily family, const LutEditorSet& editors) {
    const bool monochrome = IsMonochrome(family);
    std::string text = monochrome ? "GammaData\r\n" : "GammaData (R G B)\r\n";
    text.reserve(kLutEntries * 16);
    const LutTable& red = editors.table(LutChannel::Red);
    const LutTable& green = editors.table(LutChannel::Green);
    const LutTable& blue = editors.table(LutChannel::Blue);
    char line[48];
    for (int i = 0; i < kLutEntries; ++i) {
        if (monochrome) {
            std::snprintf(line, sizeof line, "%d\r\n", static_cast<int>(green[i]));
        } else {
            std::snprintf(line, sizeof line, "%d,%d,%d\r\n", static_cast<int>(red[i]),
                          static_cast<int>(green[i]), static_cast<int>(blue[i]));
        }
        text += line;
    }
    return text;
}

int WriteLutFile(const std::string& path, CameraFamily family, const LutEditorSet& editors,
                 const Host& host) {
    std::string reason;
    if (!WriteFileAtomically(path, LutFileContents(family, editors), &reason)) {
        ShowError(host, path + "\nCouldn't open this file\n" + reason);
        return 0;
    }
    return 1;
}

}  // namespace cam
