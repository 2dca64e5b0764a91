/*
 * Answers questions about controls by combining two parallel sets: fixed binding rows and, at the
 * same index, the changing values of this table. Most methods turn a control ID into an index
 * through IndexOrReport, which sends a message to the host when there is no row, and then read or
 * change that entry. Each value has a current and a committed copy plus a known flag; SetDataValue
 * changes the current copy and CommitDataValues copies all current values over the committed ones.
 */
#include "protocol/ControlBindingTable.h"

#include <cstdio>

namespace cam {

namespace {

// "Unexpected error occurred in GetDataValue()."
std::string UnexpectedText(const char* operation) {
    return std::string("Unexpected error occurred in ") + operation + "().";
}

// "command 110 (FlashArea)", or "command 92" for a command the tool does not name.
std::string CommandText(CmdId cmdId) {
    const std::string name = CommandInfoOf(cmdId).name;
    const std::string number = "command " + std::to_string(CmdNumber(cmdId));
    return name.empty() ? number : number + " (" + name + ")";
}

// The message of a failed look-up: the operation's own first line, then what was missing and,
// in parentheses, what was asked or where the key came from.
std::string MissText(const std::string& firstLine, const std::string& missing,
                     std::string_view note) {
    // The parts form two lines, for example "Unexpected error occurred in SetDataValue()." and
    // then "control 5000 has no binding row (asked to set its value)".
    std::string text = firstLine + "\n" + missing;
    if (!note.empty()) text += " (" + std::string(note) + ")";
    return text;
}

// Counts the binding rows for which `pred` is true, calling it once per row.
template <typename Pred>
int CountRows(Pred pred) {
    int n = 0;
    for (const BindingRow& r : BindingRows()) n += pred(r) ? 1 : 0;
    return n;
}

}  // namespace

// Puts each row's start value into the current value. The known flag is not set here, so a start
// value does not count as one confirmed by SetDataValue.
ControlBindingTable::ControlBindingTable(const Host* host) : host_(host) {
    for (int i = 0; i < kRows; ++i) values_[i].value = row(i).startValue;
}

// With a null host the message is dropped, and callers learn of the failure from the return value
// alone.
void ControlBindingTable::Report(const std::string& text) const {
    if (host_) host_->Message(text);
}

void ControlBindingTable::ReportMissingControl(int ctrlId, const std::string& firstLine,
                                               std::string_view asked) const {
    Report(MissText(firstLine, "control " + std::to_string(ctrlId) + " has no binding row", asked));
}

// `operation` is only the name shown in the message and need not be the calling method:
// GetCommittedValue passes "GetDataValue", and the range queries pass "CtrlId2TblIndex". `asked`
// is what tells such callers apart.
std::optional<int> ControlBindingTable::IndexOrReport(int ctrlId, const char* operation,
                                                      std::string_view asked) const {
    const std::optional<int> i = CtrlId2TblIndex(ctrlId);
    if (!i) ReportMissingControl(ctrlId, UnexpectedText(operation), asked);
    return i;
}

// A NoReadBack row counts as known whatever its flag says, so MarkUnknown does not change the
// answer for it. `index` is not checked and must come from a successful look-up.
bool ControlBindingTable::IsKnownAt(int index) const {
    return values_[index].known || row(index).kind == BindingKind::NoReadBack;
}

// Returns the stored value even when it is marked unknown, so a caller that cares must also ask
// IsKnown.
std::optional<int> ControlBindingTable::GetDataValue(int ctrlId) const {
    const auto i = IndexOrReport(ctrlId, "GetDataValue", "asked for its value");
    if (!i) return std::nullopt;
    return values_[*i].value;
}

std::optional<int> ControlBindingTable::GetCommittedValue(int ctrlId) const {
    const auto i = IndexOrReport(ctrlId, "GetDataValue", "asked for its committed value");
    if (!i) return std::nullopt;
    return values_[*i].committedValue;
}

// Stores the value without comparing it with the row's range, which callers can test through
// IsInDataRange. The committed value stays as it was until CommitDataValues.
bool ControlBindingTable::SetDataValue(int ctrlId, int value) {
    const auto i = IndexOrReport(ctrlId, "SetDataValue", "asked to set its value");
    if (!i) return false;
    values_[*i].value = value;
    values_[*i].known = true;
    return true;
}

// Only the flag is cleared; the last value remains readable through GetDataValue.
void ControlBindingTable::MarkUnknown(int ctrlId) {
    const auto i = IndexOrReport(ctrlId, "MarkUnknown", "asked to mark its value unknown");
    if (i) values_[*i].known = false;
}

// A control without a row gives false and no message, so this can be asked of any control.
bool ControlBindingTable::IsKnown(int ctrlId) const {
    const std::optional<int> i = CtrlId2TblIndex(ctrlId);
    return i && IsKnownAt(*i);
}

std::optional<CmdId> ControlBindingTable::ToCmdId(int ctrlId) const {
    const auto i = IndexOrReport(ctrlId, "ToCmdId", "asked for its command");
    if (!i) return std::nullopt;
    return row(*i).cmdId;
}

// Goes from command to control, the reverse of ToCmdId. `where` says in the message where the
// command came from and has no effect on the look-up.
std::optional<int> ControlBindingTable::ToCtrlId(CmdId cmdId, std::string_view where) const {
    const std::optional<int> i = FindByCmdId(cmdId);
    if (i) return row(*i).ctrlId;
    Report(MissText("Unexpected error occurred in ToCtrlId(): Command id is " +
                        std::to_string(CmdNumber(cmdId)),
                    CommandText(cmdId) + " is bound to no control", where));
    return std::nullopt;
}

// On false both output arguments are left untouched.
bool ControlBindingTable::GetDataRange(int ctrlId, int& minValue, int& maxValue) const {
    const auto i = IndexOrReport(ctrlId, "CtrlId2TblIndex", "asked for its range");
    if (!i) return false;
    minValue = row(*i).minValue;
    maxValue = row(*i).maxValue;
    return true;
}

// Both limits belong to the range. False can also mean that the control has no row, and only the
// reported message tells the two apart.
bool ControlBindingTable::IsInDataRange(int ctrlId, int value) const {
    const auto i =
        IndexOrReport(ctrlId, "CtrlId2TblIndex", "asked whether a value is in its range");
    if (!i) return false;
    return row(*i).minValue <= value && value <= row(*i).maxValue;
}

std::optional<bool> ControlBindingTable::GetBoundsMode(int ctrlId) const {
    const auto i = IndexOrReport(ctrlId, "CtrlId2TblIndex", "asked for its bounds");
    if (!i) return std::nullopt;
    return row(*i).openBounds;
}

// Unbound controls quietly give false, the same answer as bound ones that are kept out of setting
// files.
bool ControlBindingTable::GetMasterFileCommand(int ctrlId) const {
    const std::optional<int> i = CtrlId2TblIndex(ctrlId);
    return i && row(*i).inSettingFiles;
}

// Builds its own first line instead of using IndexOrReport, giving the ID in decimal and
// hexadecimal: control 1001 appears as "1001: 0x3e9". An unbound control is reported and then
// treated as not factory.
bool ControlBindingTable::IsFactoryParam(int ctrlId) const {
    if (const std::optional<int> i = CtrlId2TblIndex(ctrlId)) return row(*i).factory;
    char firstLine[160];
    std::snprintf(firstLine, sizeof firstLine,
                  "ERROR: IsFactoryParam(): Control id \"%d: 0x%x\" is not registered in database "
                  "table",
                  ctrlId, static_cast<unsigned>(ctrlId));
    ReportMissingControl(ctrlId, firstLine, "asked whether it is a factory parameter");
    return false;
}

// Copies every row, including those marked unknown. Until the next SetDataValue, GetCommittedValue
// and GetDataValue then agree for each control.
void ControlBindingTable::CommitDataValues() {
    for (BindingValue& v : values_) v.committedValue = v.value;
}

// The schema never changes, so the counts are the same for every table; each is computed once.
int ControlBindingTable::CountBindings() const {
    static const int n = CountRows([](const BindingRow&) { return true; });
    return n;
}

int ControlBindingTable::CountOrdinaryBindings() const {
    static const int n = CountRows([](const BindingRow& r) { return !r.factory; });
    return n;
}

int ControlBindingTable::CountReadableBindings() const {
    static const int n =
        CountRows([](const BindingRow& r) { return r.kind != BindingKind::NoReadBack; });
    return n;
}

// Applies both filters in one pass. A row may be both factory and NoReadBack, so subtracting the
// other counts from the total could remove it twice.
int ControlBindingTable::CountReadableOrdinaryBindings() const {
    static const int n = CountRows(
        [](const BindingRow& r) { return r.kind != BindingKind::NoReadBack && !r.factory; });
    return n;
}

}  // namespace cam
