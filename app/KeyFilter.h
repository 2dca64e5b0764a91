#pragma once
// Watches every key-down that reaches the main dialog or one of its pages: first the hidden
// factory-mode sequence, then the Enter and Esc filter, so that Enter never presses a button
// and Esc never closes the dialog from inside a page control. Enter in an edit commits it.
//
// Thread: GUI thread only.

#include <QObject>
#include <functional>

#include "app/FactorySequence.h"

class QKeyEvent;
class QWidget;

namespace cam {

class KeyFilter : public QObject {
  public:
    struct Actions {
        std::function<void()> toggleFactoryMode;
        std::function<void(int editId)> commitEdit;
    };

    // Installs itself on the application; only keys for widgets of `window` are handled.
    KeyFilter(QWidget& window, const std::string& accessCode, Actions actions);
    ~KeyFilter() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsFirstDelivery(const QWidget& target) const;
    // True when the key is swallowed.
    bool FilterEnterEsc(QWidget& target, QKeyEvent& key);
    bool FilterOpenComboList(QWidget& target, QKeyEvent& key);

    QWidget& window_;
    FactorySequence sequence_;
    Actions actions_;
};

}  // namespace cam
