/*
 * Stores log lines at once and reports them to the view in batches. Add only starts a timer;
 * Publish compares the log's running total with publishedTotal_ and turns the difference into row
 * changes. Row and rowCount answer from publishedTotal_ and rows_, so the view's rows keep their
 * meaning between two publishes.
 */
#include "dialogs/LogListModel.h"

#include <algorithm>

#include "protocol/ShownText.h"

namespace cam {

LogListModel::LogListModel(size_t capacity, QObject* parent)
    : QAbstractListModel(parent), lines_(capacity) {
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &LogListModel::Publish);
}

void LogListModel::Add(std::string_view head, std::string_view tail) {
    lines_.Add(head, tail);
    if (!live_ || frame_.isActive()) return;
    // A publish 30 ms ago gives a wait of 70 ms; one 100 ms or more ago, or none yet, gives 16 ms.
    const qint64 since = sincePublish_.isValid() ? sincePublish_.elapsed() : kBusyMs;
    frame_.start(static_cast<int>(std::max<qint64>(kFrameMs, kBusyMs - since)));
}

void LogListModel::SetLive(bool live) {
    live_ = live;
    if (live)
        Publish();
    else
        frame_.stop();
}

void LogListModel::Clear() {
    frame_.stop();
    beginResetModel();
    lines_.Clear();
    publishedTotal_ = 0;
    rows_ = 0;
    endResetModel();
}

void LogListModel::Publish() {
    frame_.stop();
    sincePublish_.start();
    const uint64_t added = lines_.total() - publishedTotal_;
    if (added == 0) return;
    // With 10 rows known, 10 lines held and 3 added, kept is 7: rows 7 to 9 go, then rows 0 to 2
    // are inserted.
    const int size = static_cast<int>(lines_.size());
    // Rows the view knows that are still in the log; the rest fell off the bottom.
    const int kept =
        added >= static_cast<uint64_t>(size) ? 0 : std::min(rows_, size - static_cast<int>(added));
    if (kept < rows_) {
        beginRemoveRows(QModelIndex(), kept, rows_ - 1);
        rows_ = kept;
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, size - kept - 1);
    // Moves only now, because Row counts back from it and the rows kept through the removal must
    // still name their old lines.
    publishedTotal_ = lines_.total();
    rows_ = size;
    endInsertRows();
}

QString LogListModel::Row(int row) const {
    if (row < 0 || row >= rows_) return {};
    // Row 0 is the newest line the view has been told of.
    const std::string* line = lines_.BySerial(publishedTotal_ - 1 - static_cast<uint64_t>(row));
    if (!line) return {};
    const std::string shown = ShownBytes(*line);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Row(index.row());
}

}  // namespace cam
