#pragma once
// Ties a field to the label in front of it, for screen readers and the keyboard: the field
// becomes the label's buddy, so it is announced by the label's text (with the label's mnemonic,
// which moves the focus to it) instead of by its value or the title of its frame.
//
// Qt finds a buddy's label among the field's siblings, so the label and the field must end up
// with the same parent widget. A drop-down list needs more: on Linux Qt's own accessible combo
// box reports its current item as its name and leaves the label to a relation that not every
// reader follows; the tool's combo boxes report the label as their name and the item as their
// value.
//
// Thread: GUI thread only.

class QLabel;
class QWidget;

namespace cam {

void LabelField(QLabel& label, QWidget& field);

// Makes the tool's combo boxes report their label as their name; LabelField does it on first
// use. Idempotent.
void InstallAccessibleComboBoxes();

}  // namespace cam
