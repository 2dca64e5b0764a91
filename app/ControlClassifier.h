#pragma once
// Classification of the window's controls, the way the dispatcher and the key filter see them.

class QWidget;

namespace cam {

enum class ControlClass {
    None = 0,
    Edit = 1,
    Spin = 2,
    Combo = 3,
    Button = 4,  // the coarse form of every button, and buttons the dispatcher leaves alone
    PushButton = 5,
    CheckBox = 6,
    RadioButton = 7,
};

class ControlClassifier {
  public:
    // The fine form: push buttons, check boxes and radio buttons apart.
    static ControlClass Classify(const QWidget* control);
    // The coarse form of the key filter: every kind of button is Button.
    static ControlClass ClassifyCoarse(const QWidget* control);
};

}  // namespace cam
