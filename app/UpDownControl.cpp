/*
 * Turns arrow clicks and the Up and Down keys in the buddy into the same Step call. Step first
 * reads the buddy, so typed text counts, then lets the delta handler change position and step, and
 * passes the sum to SetPosition, which limits it and rewrites the buddy. Between steps the buddy's
 * text may differ from the stored position.
 */
#include "app/UpDownControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>

#include "dialogs/ControlIdProperty.h"

namespace cam {

UpDownControl::UpDownControl(int ctrlId, QWidget* parent) : QWidget(parent) {
    SetControlId(this, ctrlId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeArrow(Qt::UpArrow, +1));
    layout->addWidget(MakeArrow(Qt::DownArrow, -1));
    setFixedWidth(16);
    setFocusPolicy(Qt::NoFocus);
}

QToolButton* UpDownControl::MakeArrow(Qt::ArrowType arrow, int direction) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 11);
    connect(button, &QToolButton::clicked, this, [this, direction] { Step(direction); });
    return button;
}

void UpDownControl::SetBuddy(QLineEdit* buddy) {
    buddy_ = buddy;
    if (buddy_) buddy_->installEventFilter(this);
}

// Leaves the position and the buddy's text alone: a position outside the new range stays until
// SetPosition next runs.
void UpDownControl::SetRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = maxValue;
}

void UpDownControl::SetPosition(int position) {
    // std::clamp needs its bounds in order, so they are sorted here: with SetRange(100, 0) a
    // position of 150 still becomes 100.
    pos_ = std::clamp(position, std::min(min_, max_), std::max(min_, max_));
    if (buddy_) buddy_->setText(QString::number(pos_));
}

int UpDownControl::SyncFromBuddy() {
    if (!buddy_) return pos_;
    bool ok = false;
    const QString text = buddy_->text().trimmed();
    // Read in 64 bits, so 3000000000 parses and then fails the range check instead of being cut to
    // an int. Empty text leaves ok false.
    const qlonglong value = text.toLongLong(&ok, 10);
    if (ok && value >= std::min(min_, max_) && value <= std::max(min_, max_))
        pos_ = static_cast<int>(value);
    return pos_;
}

void UpDownControl::Step(int direction) {
    if (!isEnabled()) return;
    int position = SyncFromBuddy();
    int delta = direction;
    if (handler_) handler_(*this, position, delta);
    // The sum is taken in 64 bits so a step at the end of the 32-bit range cannot overflow.
    const int64_t target = static_cast<int64_t>(position) + delta;
    SetPosition(static_cast<int>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
    // Runs even when the handler set the step to 0 or the limit held the position.
    if (doneHandler_) doneHandler_(*this);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && buddy_->isEnabled() &&
        !buddy_->isReadOnly()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            // Consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace cam
