#include "dialogs/GuiEventPump.h"

#include <QApplication>
#include <QEvent>

#include "dialogs/ProgressDialog.h"

namespace cam {

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

void GuiEventPump::Abandon() {
    abandoned_ = true;
    progress_.RequestCancel();
}

void GuiEventPump::PumpEvents() {
    busy_.Working();
    if (sinceLast_.isValid() && sinceLast_.elapsed() < kFrameMs) return;
    sinceLast_.start();
    const BusyFeedback::Pumping pumping(busy_);
    if (!progress_.IsShown()) {
        // Nothing the operator could use now: input waits in the queue until the run ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    // Input runs, but only where it may: see Admits. The filter stays for boxes opened by an
    // admitted event, since they run inside this call.
    if (depth_++ == 0) {
        outerModal_ = QApplication::activeModalWidget();
        qApp->installEventFilter(this);
    }
    QCoreApplication::processEvents();
    if (--depth_ == 0) qApp->removeEventFilter(this);
}

bool GuiEventPump::Admits(QWidget* target, int eventType) const {
    QWidget* window = target->window();
    if (window == progress_.Window()) return true;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && window == modal && modal != outerModal_) return true;  // a box opened meanwhile
    return eventType == QEvent::Close && mainWindow_ && window == mainWindow_;
}

bool GuiEventPump::eventFilter(QObject* watched, QEvent* event) {
    if (!IsInput(event->type()) || !watched->isWidgetType()) return false;
    if (Admits(static_cast<QWidget*>(watched), event->type())) return false;
    event->ignore();
    return true;  // dropped: the window it was meant for is busy
}

}  // namespace cam
