#include "dialogs/StatusStrip.h"

#include <QPainter>

#include "dialogs/ControlIdProperty.h"

namespace cam {

StatusStrip::StatusStrip(int ctrlId, QWidget* parent) : QWidget(parent) {
    SetControlId(this, ctrlId);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusStrip::SetOnline(bool online) {
    // The registry broadcasts after every exchange; only a change needs painting.
    if (online == online_) return;
    online_ = online;
    update();
}

QColor StatusStrip::ColorFor(bool online) {
    return online ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

void StatusStrip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), ColorFor(online_));
}

}  // namespace cam
