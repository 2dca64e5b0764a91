/*
 * Carries values between the binding table, the camera and the widgets of a page, with the control
 * ID as the common key. A read goes from the camera into the table row and then into the control.
 * A write starts from the rows whose value differs from their committed value, and the commit
 * follows once the camera has not refused. Controls without a known value are emptied and
 * disabled, and a mark on the widget records who disabled it, so that a later successful read
 * enables just those again.
 */
#include "app/PageValues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/ControlClassifier.h"
#include "app/ControlRegistry.h"
#include "app/DisplayFormat.h"
#include "app/PageBuilder.h"
#include "app/UpDownControl.h"
#include "protocol/Command.h"
#include "protocol/ControlBindingTable.h"

namespace cam {

namespace {

// With item data 5 and 10, selecting the second item gives 10; with no item data the same
// selection gives its index, 1, because an empty QVariant converts to 0.
int ComboValue(const QComboBox& combo) {
    const int index = combo.currentIndex();
    if (index < 0) return -1;
    const int data = combo.itemData(index).toInt();
    return data != 0 ? data : index;
}

// Counterpart of ComboValue: item data is searched first, and the value serves as an index only
// when no data matches. In a combo of three items without data, 2 matches nothing and selects
// index 2, while 7 is out of range and clears the selection.
void ShowComboValue(QComboBox& combo, int value) {
    int index = -1;
    for (int i = 0; i < combo.count() && index < 0; ++i)
        if (combo.itemData(i).toInt() == value) index = i;
    if (index < 0) index = (value >= 0 && value < combo.count()) ? value : -1;
    combo.setCurrentIndex(index);
}

// Buttons of a radio group counted from `first`, in group order.
QList<QAbstractButton*> RadioGroupFrom(QRadioButton& first) {
    QList<QAbstractButton*> buttons;
    if (QButtonGroup* group = first.group()) buttons = group->buttons();
    const qsizetype start = buttons.indexOf(&first);
    // A button outside a group is not found, so it forms a list of its own. In a group A, B, C
    // with `first` = B the list is B, C, and a checked C reads as 1.
    return start < 0 ? QList<QAbstractButton*>{&first} : buttons.mid(start);
}

int RadioValue(QRadioButton& first) {
    const QList<QAbstractButton*> buttons = RadioGroupFrom(first);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void ShowRadioValue(QRadioButton& first, int value) {
    const QList<QAbstractButton*> buttons = RadioGroupFrom(first);
    for (qsizetype i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == value);
}

// Set on a control that ShowUnknown disabled, so only that disabling is undone later.
constexpr const char* kUnknownProperty = "camValueUnknown";
constexpr const char* kNotReadTip = "not read: no answer from the camera";

// The control and, for an edit, its up-down control.
QList<QWidget*> ControlAndSpin(QWidget* control, const ControlRegistry& controls) {
    // The control comes first and is expected to be non-null; ShowUnknown and ShowKnown check that
    // before they call.
    QList<QWidget*> widgets{control};
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        if (QWidget* spin = controls.Find(edit->property(kSpinIdProperty).toInt()))
            widgets.push_back(spin);
    return widgets;
}

}  // namespace

// The edit's up-down control takes the shown value as its position, so a later entry that is
// not a number falls back to what the field showed.
void PageValues::ShowEditValue(QLineEdit& edit, int value) {
    edit.setText(QString::number(value));
    if (auto* spin = controls_.As<UpDownControl>(edit.property(kSpinIdProperty).toInt()))
        spin->SyncFromBuddy();
}

QWidget* PageValues::FindControl(int ctrlId) const {
    return controls_.Find(ctrlId);
}

int PageValues::GetControlValue(int ctrlId) const {
    QWidget* control = FindControl(ctrlId);
    // The class decides which static_cast is valid, so each case must cast to the type that
    // Classify stands for. A control of another class reads as 0.
    switch (ControlClassifier::Classify(control)) {
        case ControlClass::Edit:
            return LeadingInteger(static_cast<QLineEdit*>(control)->text().toStdString());
        case ControlClass::Spin:
            return static_cast<UpDownControl*>(control)->position();
        case ControlClass::Combo:
            return ComboValue(*static_cast<QComboBox*>(control));
        case ControlClass::CheckBox:
            return static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
        case ControlClass::RadioButton:
            return RadioValue(*static_cast<QRadioButton*>(control));
        default:
            return 0;
    }
}

void PageValues::ShowValue(int ctrlId, int value) {
    QWidget* control = FindControl(ctrlId);
    switch (ControlClassifier::Classify(control)) {
        case ControlClass::Edit:
            ShowEditValue(*static_cast<QLineEdit*>(control), value);
            break;
        case ControlClass::Spin:
            static_cast<UpDownControl*>(control)->SetPosition(value);
            break;
        case ControlClass::Combo:
            ShowComboValue(*static_cast<QComboBox*>(control), value);
            break;
        case ControlClass::CheckBox:
            static_cast<QCheckBox*>(control)->setChecked(value != 0);
            break;
        case ControlClass::RadioButton:
            ShowRadioValue(*static_cast<QRadioButton*>(control), value);
            break;
        default:
            break;
    }
}

// Relies on the row's known flag, not on its value: an unknown row may still hold a number, which
// must not be shown as the camera's.
void PageValues::ShowRow(int index) {
    const int ctrlId = bindings_.row(index).ctrlId;
    if (!bindings_.IsKnownAt(index)) return ShowUnknown(ctrlId);
    ShowValue(ctrlId, bindings_.state(index).value);
    ShowKnown(ctrlId);
}

void PageValues::ShowAllValues() {
    for (int i = 0; i < bindings_.size(); ++i) ShowRow(i);
}

void PageValues::ShowChangedValues() {
    for (int i = 0; i < bindings_.size(); ++i) {
        const BindingValue& state = bindings_.state(i);
        if (state.value != state.committedValue) ShowRow(i);
    }
}

void PageValues::ShowUnknown(int ctrlId) {
    QWidget* control = FindControl(ctrlId);
    if (!control) return;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->clear();
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(-1);
    for (QWidget* widget : ControlAndSpin(control, controls_)) {
        // The mark is set only on a widget that was enabled. One that was already disabled for
        // another reason stays unmarked, so ShowKnown will not enable it, and a second call leaves
        // an earlier mark in place.
        if (widget->isEnabled()) {
            widget->setEnabled(false);
            widget->setProperty(kUnknownProperty, true);
        }
        widget->setToolTip(QString::fromLatin1(kNotReadTip));
    }
}

void PageValues::ShowKnown(int ctrlId) {
    QWidget* control = FindControl(ctrlId);
    if (!control) return;
    for (QWidget* widget : ControlAndSpin(control, controls_)) {
        // The tooltip is cleared only if it is still the one set by ShowUnknown; a text set since
        // then stays.
        if (widget->toolTip() == QLatin1String(kNotReadTip)) widget->setToolTip(QString());
        if (!widget->property(kUnknownProperty).toBool()) continue;
        // An invalid QVariant removes the dynamic property, so the next ShowUnknown starts without
        // an old mark.
        widget->setProperty(kUnknownProperty, QVariant());
        widget->setEnabled(true);
    }
}

void PageValues::HideUnknownValues() {
    for (int i = 0; i < bindings_.size(); ++i)
        if (!bindings_.IsKnownAt(i)) ShowUnknown(bindings_.row(i).ctrlId);
}

// Sends but does not commit: rows already written still differ from their committed values until
// CommitDataValues runs, and would be sent again by another call before that.
WriteOutcome PageValues::WriteChangedValues() {
    WriteOutcome outcome = WriteOutcome::Unchanged;
    for (int i = 0; i < bindings_.size(); ++i) {
        const BindingValue& state = bindings_.state(i);
        if (state.value == state.committedValue) continue;
        const BindingRow& row = bindings_.row(i);
        outcome = WriteOutcome::Written;
        if (command_.WriteCmd(row.cmdId, state.value)) continue;
        // NotKept is the one fault that lets the loop go on. Any other ends it at once, leaving
        // the later changed rows unsent.
        if (command_.LastFault() != ExchangeFault::NotKept) return WriteOutcome::Refused;
        // The camera took the write but kept another value (it clamped it): the field shows what
        // the camera holds, not what was typed.
        const int kept = static_cast<int32_t>(command_.LastError().kept);
        // The row takes the kept value too, so the commit that follows records what the camera
        // holds. If 300 was entered and the camera kept 255, row and field both become 255 and the
        // outcome stays Written.
        bindings_.SetDataValue(row.ctrlId, kept);
        ShowValue(row.ctrlId, kept);
    }
    return outcome;
}

void PageValues::CommitDataValues() {
    bindings_.CommitDataValues();
}

WriteOutcome PageValues::WriteOrRevert(int ctrlId) {
    const WriteOutcome outcome = WriteChangedValues();
    // Unchanged commits as well, which alters nothing because no row differed.
    if (outcome != WriteOutcome::Refused) {
        CommitDataValues();
        return outcome;
    }
    const std::optional<int> committed = bindings_.GetCommittedValue(ctrlId);
    if (!committed) return outcome;
    // Only the row of `ctrlId` goes back. Other changed rows keep their new values and are tried
    // again by the next write. The caller still gets Refused, so it can tell the operator.
    bindings_.SetDataValue(ctrlId, *committed);
    ShowValue(ctrlId, *committed);
    return outcome;
}

// Storing first is what makes the row differ and so be sent; storing the value already committed
// sends nothing for this row. Other rows with pending changes go out in the same call.
WriteOutcome PageValues::StoreAndWrite(int ctrlId, int value) {
    bindings_.SetDataValue(ctrlId, value);
    return WriteOrRevert(ctrlId);
}

// Returns 1 when a value was read and 0 when not, never the value itself. A control without a
// command counts as a failed read, and nothing is sent for it.
int PageValues::ReadControlValue(int ctrlId) {
    const std::optional<CmdId> cmdId = bindings_.ToCmdId(ctrlId);
    if (!cmdId) {
        bindings_.MarkUnknown(ctrlId);
        ShowUnknown(ctrlId);
        return 0;
    }
    return ReadInto(*cmdId, ctrlId);
}

int PageValues::ReadInto(CmdId cmdId, int ctrlId) {
    int32_t value = 0;
    if (!command_.ReadCmd(cmdId, value)) {
        // Marking the row as well as the control matters: HideUnknownValues and ShowRow go by the
        // row and would otherwise treat the old value as known.
        bindings_.MarkUnknown(ctrlId);
        ShowUnknown(ctrlId);
        return 0;
    }
    // The row is filled before the control is enabled, so the operator cannot edit a field that is
    // still empty. Committing the value is left to the caller.
    bindings_.SetDataValue(ctrlId, value);
    ShowValue(ctrlId, value);
    ShowKnown(ctrlId);
    return 1;
}

}  // namespace cam
