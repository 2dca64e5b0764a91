#include "app/KeyFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

#include "app/ControlClassifier.h"
#include "dialogs/ControlIdProperty.h"

namespace cam {

namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The combo box whose open drop-down list `target` belongs to, or nullptr.
QComboBox* OpenListOwner(const QWidget& target) {
    const QWidget* popup = target.window();
    if (!popup || !(popup->windowFlags() & Qt::Popup)) return nullptr;
    return qobject_cast<QComboBox*>(popup->parentWidget());
}

}  // namespace

KeyFilter::KeyFilter(QWidget& window, const std::string& accessCode, Actions actions)
    : window_(window), sequence_(accessCode), actions_(std::move(actions)) {
    qApp->installEventFilter(this);
}

KeyFilter::~KeyFilter() {
    qApp->removeEventFilter(this);
}

// A key event travels from the focus widget up through its parents; only its first delivery
// is looked at, so each key-down is seen once.
bool KeyFilter::IsFirstDelivery(const QWidget& target) const {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? &target == focus : &target == &window_;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    auto& key = static_cast<QKeyEvent&>(*event);
    if (QComboBox* combo = OpenListOwner(*target)) {
        // The open list's keys go to its view first, then up to the popup.
        if (combo->window() != &window_ || target != combo->view()) return false;
        return FilterOpenComboList(*target, key);
    }
    if (target->window() != &window_ || !IsFirstDelivery(*target)) return false;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const bool ctrl = key.modifiers() & Qt::ControlModifier;
    if (sequence_.OnKeyDown(key.key(), shift, ctrl) && actions_.toggleFactoryMode)
        actions_.toggleFactoryMode();
    return FilterEnterEsc(*target, key);
}

bool KeyFilter::FilterEnterEsc(QWidget& target, QKeyEvent& key) {
    const bool enter = IsEnter(key.key());
    if (!enter && key.key() != Qt::Key_Escape) return false;
    switch (ControlClassifier::ClassifyCoarse(&target)) {
        case ControlClass::Edit:
            if (enter && actions_.commitEdit) actions_.commitEdit(ControlId(&target));
            return true;
        case ControlClass::Combo:
        case ControlClass::Button:
            return true;
        default:
            return false;
    }
}

// With the list open, Enter closes it as usual and Esc does the same (keeping the highlighted
// item) instead of dropping the choice.
bool KeyFilter::FilterOpenComboList(QWidget& target, QKeyEvent& key) {
    if (key.key() != Qt::Key_Escape) return false;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    return true;
}

}  // namespace cam
