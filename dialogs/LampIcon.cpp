#include "dialogs/LampIcon.h"

#include <QPainter>
#include <QRadialGradient>

namespace cam {

QPixmap LampPixmap(bool online, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    const QColor lit = online ? QColor(0, 200, 40) : QColor(230, 20, 20);
    const QColor rim = online ? QColor(0, 90, 20) : QColor(110, 0, 0);
    // A glass dome: bright towards the upper left, the lamp's colour at the rim.
    QRadialGradient glass(QPointF(12, 11), 16);
    glass.setColorAt(0, lit.lighter(180));
    glass.setColorAt(0.5, lit);
    glass.setColorAt(1, rim);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(glass);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    return pixmap;
}

}  // namespace cam
