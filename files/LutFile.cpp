#include "files/LutFile.h"

#include <climits>
#include <cstdio>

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

}  // namespace

int ReadLutFile(const std::string& path, CameraFamily family, LutEditorSet& editors,
                const Host& host) {
    TextPieceReader reader(kMaxPiece);
    if (!reader.Open(path)) {
        ShowError(host, path + "\nCouldn't open this file");
        return 0;
    }
    const bool monochrome = IsMonochrome(family);
    std::string piece;
    reader.Next(piece);  // the header, whatever it holds
    int n = 0;
    bool reported = false;
    while (reader.Next(piece)) {
        LutLine line;
        const LineResult result = ParseLutLine(piece, monochrome, line);
        if (result == LineResult::BadCount) {
            ShowError(host, "Invalid data count format");
            return 0;
        }
        if (result == LineResult::BadFormat) {
            ShowError(host, "Invalid line format");
            return 0;
        }
        if (n == kLutEntries) {
            ShowError(host, "Too many data");
            return 0;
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
    for (int c = 0; c < kLutChannels; ++c) {
        LutEditorModel& editor = editors.editor(static_cast<LutChannel>(c));
        editor.SetEditorMode(kViewMode);
        editor.Repaint();
        editor.DrawCurve();
    }
    return 1;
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
    if (!WriteFileAtomically(path, LutFileContents(family, editors))) {
        ShowError(host, path + "\nCouldn't open this file");
        return 0;
    }
    return 1;
}

}  // namespace cam
