/*
 * Sorts widgets by trying casts from the specific class to the general one. The fine form tests
 * three button classes first and leaves the rest to the coarse form, null included, as a cast of
 * null fails.
 */
#include "app/ControlClassifier.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/UpDownControl.h"

namespace cam {

ControlClass ControlClassifier::Classify(const QWidget* control) {
    if (qobject_cast<const QPushButton*>(control)) return ControlClass::PushButton;
    if (qobject_cast<const QCheckBox*>(control)) return ControlClass::CheckBox;
    if (qobject_cast<const QRadioButton*>(control)) return ControlClass::RadioButton;
    return ClassifyCoarse(control);
}

ControlClass ControlClassifier::ClassifyCoarse(const QWidget* control) {
    if (control == nullptr) return ControlClass::None;
    if (qobject_cast<const QLineEdit*>(control)) return ControlClass::Edit;
    if (qobject_cast<const UpDownControl*>(control)) return ControlClass::Spin;
    if (qobject_cast<const QComboBox*>(control)) return ControlClass::Combo;
    // This base class also covers push buttons, check boxes and radio buttons, so the fine form
    // must test for those before it comes here.
    if (qobject_cast<const QAbstractButton*>(control)) return ControlClass::Button;
    return ControlClass::None;
}

}  // namespace cam
