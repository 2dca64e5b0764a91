/*
 * Sorts a reader's pieces into setting lines with a parsed value and bad lines without one,
 * keeping a limited number of each while the counts run on over the whole text.
 */
#include "files/SettingText.h"

#include "files/SettingLineText.h"
#include "files/TextPieceReader.h"
#include "protocol/CommandTable.h"
#include "protocol/ValueText.h"

namespace cam {

namespace {

// Bad lines named in a refusal; the count covers the rest.
constexpr size_t kBadLinesKept = 8;

}  // namespace

SettingText ScanSettingText(TextPieceReader& reader, const CommandTable& table, CameraFamily family,
                            size_t keepAtMost) {
    SettingText text;
    std::string piece;
    reader.Rewind();
    // The index advances in the loop header, so pieces passed over by a continue still count
    // towards the index of later lines.
    for (; reader.Next(piece); ++text.pieces) {
        const SettingLineText split = SplitSettingLine(piece);
        if (!split.isSetting) continue;
        ++text.count;
        const std::optional<CmdId> cmdId = table.FindCmdByAddressText(split.address, family);
        const std::optional<int32_t> value =
            split.hasEquals ? ParseValueText(split.value) : std::nullopt;
        if (!value) {
            // The count rises even once the list is full: with 10 bad lines, 8 are kept and
            // badCount ends at 10.
            if (text.badCount++ < static_cast<long long>(kBadLinesKept))
                text.badLines.push_back({reader.LineNumber(), cmdId, split.address, split.hasEquals,
                                         split.hasEquals ? split.value : QuotedLine(piece)});
            continue;
        }
        if (text.lines.size() < keepAtMost)
            text.lines.push_back(
                {text.pieces, reader.LineNumber(), cmdId, *value, split.address, split.value});
    }
    return text;
}

}  // namespace cam
