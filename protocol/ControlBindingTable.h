#pragma once
// Ties every feature control to one command and holds, per control, the value shown (`value`) and
// the value last known to be in the camera (`committedValue`), with the limits of numeric controls
// and the flags that decide read-back and setting-file membership. Rows are fixed; lookups walk
// them in order and take the first match.

#include <array>
#include <optional>
#include <string>

#include "comm/Host.h"
#include "protocol/CommandIds.h"

namespace cam {

// The control a row binds: a combo box, an edit with spin, or either of them when its value is
// written but never read back.
enum class BindingKind : int { Combo = 4, EditSpin = 6, NoReadBack = 7 };

struct ControlBinding {
    int ctrlId;
    CmdId cmdId;
    BindingKind kind;
    bool openBounds = false;  // min and max themselves are excluded
    bool factory = false;     // a factory parameter: read and saved in factory mode only
    int minValue = 0;
    int maxValue = 0;
    int value = 0;
    int committedValue = 0;
    // Whether `value` came from the camera (or was written to it) in this run. A row starts
    // unknown and turns unknown again when its read fails; its value is then only a placeholder
    // that is never shown, saved or reported.
    bool known = false;
    int masterFile;  // 1: saved to and loaded from setting files
    const char* caption;
    Page page;
};

class ControlBindingTable {
  public:
    static constexpr int kRows = 81;

    explicit ControlBindingTable(const Host* host = nullptr);

    int CtrlId2TblIndex(int ctrlId) const;
    int GetDataValue(int ctrlId) const;
    int GetCommittedValue(int ctrlId) const;
    // Sets the row's value and takes it as known.
    bool SetDataValue(int ctrlId, int value);
    // After a failed read: the row's value is no longer what the camera holds.
    void MarkUnknown(int ctrlId);
    // Whether the row's value may be shown or saved: read or written in this run, or a row
    // that is never read back (its control carries an action, not a camera value).
    bool IsKnown(int ctrlId) const;
    static bool IsKnown(const ControlBinding& row);
    // The command of the control; none (and a message) when no row has it.
    std::optional<CmdId> ToCmdId(int ctrlId) const;
    // The control of the command; -1 (and a message) when no row has it.
    int ToCtrlId(CmdId cmdId) const;
    bool GetDataRange(int ctrlId, int& minValue, int& maxValue) const;
    bool SetDataRange(int ctrlId, int minValue, int maxValue);
    bool IsInDataRange(int ctrlId, int value) const;
    int GetBoundsMode(int ctrlId) const;
    // Stores `flag` as the row's masterFile (1: in setting files); a flag other than 0 or 1 is
    // reported and stored all the same. False when no row has `cmdId`.
    bool SetMasterFileCommand(CmdId cmdId, int flag);
    int GetMasterFileCommand(int ctrlId) const;
    bool IsFactoryParam(int ctrlId) const;
    void CommitDataValues();

    int CountBindings() const;
    int CountOrdinaryBindings() const;
    int CountReadableBindings() const;
    int CountReadableOrdinaryBindings() const;

    int size() const { return kRows; }
    const ControlBinding& row(int index) const { return rows_[index]; }
    // Row index of a caption (case-insensitive) or -1; no message. Used by the command line.
    int FindByCaption(const std::string& caption) const;
    // Row index of a command or -1; no message.
    int FindByCmdId(CmdId cmdId) const;

    // The rows every table starts with.
    static const std::array<ControlBinding, kRows>& DefaultRows();

  private:
    int IndexOrReport(int ctrlId, const char* operation) const;
    void Report(const std::string& text) const;

    const Host* host_;
    std::array<ControlBinding, kRows> rows_;
};

}  // namespace cam
