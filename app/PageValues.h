#pragma once
// Moves values between the binding table, the camera and the page controls, by control ID.
//
// Thread: GUI thread only.

#include "protocol/CommandIds.h"

class QLineEdit;
class QWidget;

namespace cam {

class Command;
class ControlBindingTable;
class ControlRegistry;

// What a commit sent: nothing (every row held its committed value), every changed row, or a
// write the camera refused.
enum class WriteOutcome { Unchanged, Written, Refused };

class PageValues {
  public:
    PageValues(ControlRegistry& controls, ControlBindingTable& bindings, Command& command)
        : controls_(controls), bindings_(bindings), command_(command) {}

    QWidget* FindControl(int ctrlId) const;
    // Edit: the leading decimal integer; spin: its position; combo: the selected item's data,
    // or its index when the data is 0 (-1 without a selection); check box: 0/1; radio button:
    // index of the selected button of its group counted from this one (-1 when none).
    int GetControlValue(int ctrlId) const;
    void ShowValue(int ctrlId, int value);
    // Shows every row: its value when the camera gave it, otherwise the control as unknown
    // (see ShowUnknown).
    void ShowAllValues();
    void ShowChangedValues();
    // Shows a control whose camera value is not known: empty, disabled, with a tooltip that
    // says why. It takes input again once a read gives it a value (ShowRow).
    void ShowUnknown(int ctrlId);
    // ShowUnknown for every row still unknown: after the steps that enable controls by family
    // or by another control, which would otherwise hand an unknown control back to the user.
    void HideUnknownValues();
    // Writes every row whose value differs from its committed value, in table order; stops at
    // the first failed write (Refused). Unchanged when no row differed and nothing was sent. A
    // row whose write the camera kept as another value (it clamped it) takes that value.
    WriteOutcome WriteChangedValues();
    void CommitDataValues();
    // Writes the changed rows; on success commits them, otherwise returns the row and the
    // control of `ctrlId` to the committed value. No message either way.
    WriteOutcome WriteOrRevert(int ctrlId);
    // SetDataValue, then WriteOrRevert.
    WriteOutcome StoreAndWrite(int ctrlId, int value);
    // Reads the control's command into its row and control; after a failed read the control
    // shows that its value is unknown.
    int ReadControlValue(int ctrlId);
    // Reads `cmdId` into the row and control of `ctrlId` (a bound control read through another
    // path, e.g. the exposure after a line period change).
    int ReadInto(CmdId cmdId, int ctrlId);

    ControlBindingTable& bindings() { return bindings_; }
    Command& command() { return command_; }
    ControlRegistry& controls() { return controls_; }

  private:
    void ShowEditValue(QLineEdit& edit, int value);
    void ShowRow(int index);
    // Gives a control that ShowUnknown disabled back its state once its value is known.
    void ShowKnown(int ctrlId);

    ControlRegistry& controls_;
    ControlBindingTable& bindings_;
    Command& command_;
};

}  // namespace cam
