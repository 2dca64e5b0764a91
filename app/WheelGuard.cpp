/*
 * Puts one shared event filter on each combo box it is given, which swallows wheel events while
 * the box lacks the focus.
 */
#include "app/WheelGuard.h"

#include <QComboBox>
#include <QEvent>
#include <QObject>

namespace cam {

namespace {

class WheelGuard : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->hasFocus()) return false;
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can still
        // scroll.
        event->ignore();
        return true;
    }
};

}  // namespace

void GuardWheel(QComboBox* combo) {
    static WheelGuard* guard = new WheelGuard;  // lives as long as the process
    // Leaves out focus by wheel; otherwise scrolling could focus the box and pass the filter.
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(guard);
}

}  // namespace cam
