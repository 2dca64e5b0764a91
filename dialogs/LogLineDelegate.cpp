#include "dialogs/LogLineDelegate.h"

#include <QPainter>

namespace cam {

namespace {

constexpr int kTextMargin = 3;

}  // namespace

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize LogLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& /*index*/) const {
    // Every row is one line of text: the view asks once (uniform item sizes).
    return QSize(option.rect.width(), option.fontMetrics.height() + 2);
}

}  // namespace cam
