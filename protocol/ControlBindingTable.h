#pragma once
// A session's values of the feature bindings: per row of the binding schema (BindingSchema.h) the
// value shown (`value`), the value last known to be in the camera (`committedValue`) and whether
// the value came from the camera. The rows themselves are the const schema every table shares.
//
// A look-up by a control or a command that no row has is a fault of the tool: it returns nullopt
// (or false) and reports two lines through the host, the operation that failed and what it was
// asked for which control or command.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "comm/Host.h"
#include "protocol/BindingSchema.h"
#include "protocol/CommandIds.h"

namespace cam {

struct BindingValue {
    int value = 0;
    int committedValue = 0;
    // Whether `value` came from the camera (or was written to it) in this run. A row starts
    // unknown and turns unknown again when its read fails; its value is then only a placeholder
    // that is never shown, saved or reported.
    bool known = false;
};

class ControlBindingTable {
  public:
    static constexpr int kRows = kBindingRows;

    explicit ControlBindingTable(const Host* host = nullptr);

    int size() const { return kRows; }
    const BindingRow& row(int index) const { return BindingRows()[index]; }
    const BindingValue& state(int index) const { return values_[index]; }
    // Whether the row's value may be shown or saved: read or written in this run, or a row
    // that is never read back (its control carries an action, not a camera value).
    bool IsKnownAt(int index) const;

    // Row index of a control, a caption (letter case ignored) or a command; no message.
    std::optional<int> CtrlId2TblIndex(int ctrlId) const { return BindingOfCtrl(ctrlId); }
    std::optional<int> FindByCaption(const std::string& caption) const {
        return BindingOfCaption(caption);
    }
    std::optional<int> FindByCmdId(CmdId cmdId) const { return BindingOfCmd(cmdId); }

    std::optional<int> GetDataValue(int ctrlId) const;
    std::optional<int> GetCommittedValue(int ctrlId) const;
    // Sets the row's value and takes it as known.
    bool SetDataValue(int ctrlId, int value);
    // After a failed read: the row's value is no longer what the camera holds.
    void MarkUnknown(int ctrlId);
    // IsKnownAt of the control's row; false, without a message, when no row has it.
    bool IsKnown(int ctrlId) const;
    std::optional<CmdId> ToCmdId(int ctrlId) const;
    // The control of the command. `where` names the place the command came from (a setting
    // file's line) in the message when no row has it.
    std::optional<int> ToCtrlId(CmdId cmdId, std::string_view where = {}) const;
    bool GetDataRange(int ctrlId, int& minValue, int& maxValue) const;
    bool IsInDataRange(int ctrlId, int value) const;
    // Whether the control's limits are excluded (open bounds).
    std::optional<bool> GetBoundsMode(int ctrlId) const;
    // Whether setting files carry the control; false, without a message, when no row has it.
    bool GetMasterFileCommand(int ctrlId) const;
    bool IsFactoryParam(int ctrlId) const;
    void CommitDataValues();

    int CountBindings() const;
    int CountOrdinaryBindings() const;
    int CountReadableBindings() const;
    int CountReadableOrdinaryBindings() const;

  private:
    // The control's row, or nullopt after reporting that `operation` found none for it.
    std::optional<int> IndexOrReport(int ctrlId, const char* operation,
                                     std::string_view asked) const;
    // `firstLine`, then "control N has no binding row (`asked`)".
    void ReportMissingControl(int ctrlId, const std::string& firstLine,
                              std::string_view asked) const;
    void Report(const std::string& text) const;

    const Host* host_;
    std::array<BindingValue, kRows> values_;
};

}  // namespace cam
