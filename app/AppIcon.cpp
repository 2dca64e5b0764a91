/*
 * Paints the icon from shapes laid out on a 64 by 64 grid, once for each size, so a small pixmap
 * is drawn afresh and not shrunk from a larger one.
 */
#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace cam {

QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the factor is 0.25, so the 52 units of the body's width become 13 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 90));
    p.drawRoundedRect(QRectF(6, 14, 52, 38), 6, 6);  // body
    p.setBrush(QColor(200, 215, 235));
    p.drawEllipse(QPointF(32, 33), 13, 13);  // lens
    p.setBrush(QColor(40, 60, 90));
    p.drawEllipse(QPointF(32, 33), 8, 8);
    p.setBrush(QColor(0, 160, 0));
    p.drawRect(QRectF(4, 56, 56, 4));  // the scanned line
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}

}  // namespace cam
