/*
 * Compares the settings of several sides and prints only what differs. PrintDiffTable passes the
 * values to CompareSettingSides in the order of `sides` and takes the column names in that order
 * too, so names and values match by position. Both output forms look features up in the session's
 * tables, and the exit status depends on the differences alone.
 */
#include "cli/DiffTable.h"

#include <algorithm>

#include "cli/JsonWriter.h"
#include "protocol/CameraSession.h"
#include "protocol/ModelConfig.h"
#include "protocol/ParameterReader.h"

namespace cam::cli {

namespace {

using Row = std::vector<std::string>;

// "Width (0x01303040)"
std::string Describe(CameraSession& session, CmdId cmdId) {
    const std::optional<int> row = session.bindings().FindByCmdId(cmdId);
    if (row) return FeatureAndRegister(session.commands(), session.bindings().row(*row));
    // A command without a binding row still gets a line, named from the command table with a text
    // such as "command 12" passed along.
    return FeatureAndRegister(session.commands(), cmdId,
                              "command " + std::to_string(CmdNumber(cmdId)));
}

std::string Cell(CmdId cmdId, const std::optional<int>& value) {
    return value ? std::to_string(FeatureNumber(cmdId, *value)) : "-";
}

void PrintRows(const std::vector<Row>& rows, FILE* out) {
    // The first row sets the number of columns: `rows` must not be empty, and no later row may
    // have more cells.
    std::vector<size_t> widths(rows.front().size(), 0);
    for (const Row& row : rows)
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    for (const Row& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Two spaces part the columns: in a column 13 wide, a cell of 4 characters gets 13 - 4
            // + 2 = 11. The last cell gets none, so no line ends in padding.
            if (c + 1 < row.size()) line += std::string(widths[c] - row[c].size() + 2, ' ');
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
}

void PrintJsonTable(CameraSession& session, const std::vector<DiffSide>& sides,
                    const std::vector<SettingColumns>& differing, FILE* out) {
    JsonWriter json;
    json.BeginObject().Key("sides").BeginArray();
    for (const DiffSide& side : sides) json.String(side.name);
    json.EndArray().Key("differences").BeginArray();
    for (const SettingColumns& d : differing) {
        const std::optional<int> row = session.bindings().FindByCmdId(d.cmdId);
        json.BeginObject()
            .Member("feature", row ? session.bindings().row(*row).caption : "")
            .Member("register", session.commands().GetCmdAddressText(d.cmdId));
        json.Key("values").BeginArray();
        for (const std::optional<int>& value : d.values)
            value ? json.Number(FeatureNumber(d.cmdId, *value)) : json.Null();
        json.EndArray().EndObject();
    }
    PrintJson(json.EndArray().EndObject(), out);
}

}  // namespace

int PrintDiffTable(CliContext& names, const std::vector<DiffSide>& sides, bool json, FILE* out) {
    std::vector<SettingValues> values;
    for (const DiffSide& side : sides) values.push_back(side.values);
    const std::vector<SettingColumns> differing = CompareSettingSides(values);
    // With JSON a document is printed even when nothing differs, its array empty; the text form
    // then prints nothing, not even the header.
    if (json) {
        PrintJsonTable(names.session, sides, differing, out);
    } else if (!differing.empty()) {
        std::vector<Row> rows(1, Row{"Feature"});
        for (const DiffSide& side : sides) rows[0].push_back(side.name);
        for (const SettingColumns& d : differing) {
            rows.push_back({Describe(names.session, d.cmdId)});
            for (const std::optional<int>& value : d.values)
                rows.back().push_back(Cell(d.cmdId, value));
        }
        PrintRows(rows, out);
    }
    return differing.empty() ? kExitOk : kExitCamera;
}

}  // namespace cam::cli
