#include "files/LutFile.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "comm/Host.h"
#include "files/AtomicFileWriter.h"
#include "files/TextPieceReader.h"
#include "lut/LutEditorSet.h"

namespace cam {

namespace {

constexpr size_t kMaxPiece = 126;

enum class LineResult { Ok, BadCount, BadFormat };

struct LutLine {
    long long value[kLutChannels] = {0, 0, 0};  // Red, Green, Blue; saturates at INT_MAX
};

// Splits one data line into its three fields: digits join, a comma moves to the next field,
// everything else is ignored. A monochrome line starts in the Green field.
LineResult ParseLutLine(const std::string& piece, bool monochrome, LutLine& out) {
    out = LutLine{};
    int field = monochrome ? 1 : 0;
    int commas = 0;
    for (char c : piece) {
        if (c >= '0' && c <= '9') {
            long long& v = out.value[field];
            v = v * 10 + (c - '0');
            if (v > INT_MAX) v = INT_MAX;  // too many digits count as too large
        } else if (c == ',') {
            if (field == kLutChannels - 1) return LineResult::BadCount;
            ++field;
            ++commas;
        }
    }
    if (!monochrome && commas != 2) return LineResult::BadFormat;
    return LineResult::Ok;
}

void ShowError(const Host& host, const std::string& text) {
    host.Message(text, MessageIcon::Error);
}

// "Invalid line format" and the like, with the place on a second line.
void ShowLineError(const Host& host, const std::string& text, const std::string& name, int line) {
    ShowError(host, text + "\nline " + std::to_string(line) + " of " + name);
}

// Stores the data lines of `reader` as entry n of each table; false after showing the first
// error.
bool ReadEntries(TextPieceReader& reader, const std::string& name, bool monochrome,
                 LutEditorSet& editors, const Host& host) {
    std::string piece;
    reader.Next(piece);  // the header, whatever it holds
    int n = 0;
    bool reported = false;
    while (reader.Next(piece)) {
        LutLine line;
        const LineResult result = ParseLutLine(piece, monochrome, line);
        if (result == LineResult::BadCount) {
            ShowLineError(host, "Invalid data count format", name, reader.LineNumber());
            return false;
        }
        if (result == LineResult::BadFormat) {
            ShowLineError(host, "Invalid line format", name, reader.LineNumber());
            return false;
        }
        if (n == kLutEntries) {
            ShowLineError(host, "Too many data", name, reader.LineNumber());
            return false;
        }
        for (int c = 0; c < kLutChannels; ++c) {
            const long long v = line.value[c];
            if (v > kLutMaxValue && !reported) {
                reported = true;
                char text[96];
                std::snprintf(text, sizeof text, "Invalid data value: Line(%d) : Value(%d)", n,
                              static_cast<int>(v));
                ShowError(host, text);
            }
            editors.table(static_cast<LutChannel>(c))[n] = ClampLutValue(v);
        }
        ++n;
    }
    return true;
}

int ReadLutPieces(TextPieceReader& reader, const std::string& name, CameraFamily family,
                  LutEditorSet& editors, const Host& host) {
    if (!ReadEntries(reader, name, IsMonochrome(family), editors, host)) return 0;
    for (int c = 0; c < kLutChannels; ++c) {
        LutEditorModel& editor = editors.editor(static_cast<LutChannel>(c));
        editor.SetEditorMode(kViewMode);
        editor.Repaint();
        editor.DrawCurve();
    }
    return 1;
}

}  // namespace

int ReadLutFile(const std::string& path, CameraFamily family, LutEditorSet& editors,
                const Host& host) {
    TextPieceReader reader(kMaxPiece);
    if (!reader.Open(path)) {
        ShowError(host, path + "\nCouldn't open this file\n" + std::strerror(reader.error()));
        return 0;
    }
    return ReadLutPieces(reader, path, family, editors, host);
}

int ReadLutText(const std::string& name, std::string_view text, CameraFamily family,
                LutEditorSet& editors, const Host& host) {
    TextPieceReader reader(kMaxPiece);
    reader.SetText(text);
    return ReadLutPieces(reader, name, family, editors, host);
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
