#pragma once
// Paints one log line: plain text in the view's font and colour, clipped at the right edge. The
// style's own item painting lays out every row as rich item text, which costs many times more,
// and a log view repaints while lines stream in.
//
// Thread: GUI thread only.

#include <QAbstractItemDelegate>

namespace cam {

class LogLineDelegate : public QAbstractItemDelegate {
  public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace cam
