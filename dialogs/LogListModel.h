#pragma once
// A log window's lines as a list model, newest line in row 0. Lines are added to the log at once
// (a save finds every one of them), but the view hears of them at most once per frame: the
// first line after a quiet spell starts a frame timer, and when it fires the view is told of
// everything that arrived meanwhile in one insertion at the top and one removal at the bottom.
// While lines keep coming (a LUT table moves thousands), the view is told at most every
// kBusyMs: painting the list costs far more than an exchange, and a log scrolling ten times a
// second reads as well as one scrolling at screen rate. A hidden window's view hears nothing
// until it is shown again, so a hidden log costs no more than storing its lines.
//
// Thread: GUI thread only.

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>
#include <string>
#include <string_view>

#include "protocol/LogLines.h"

namespace cam {

class LogListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    static constexpr int kFrameMs = 16;
    static constexpr int kBusyMs = 100;

    explicit LogListModel(size_t capacity, QObject* parent = nullptr);

    // Adds `head` followed by `tail` as one line.
    void Add(std::string_view head, std::string_view tail = {});
    void Clear();
    // Tells the view of every line added so far, without waiting for the frame timer.
    void Publish();
    // Whether the view is on the screen; going live tells it of every line at once.
    void SetLive(bool live);

    const LogLines& lines() const { return lines_; }
    // The line in `row` as the view shows it: the bytes as Latin-1, control characters written
    // out ("\x1b"), so a line the camera sent shows every byte it holds.
    QString Row(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    LogLines lines_;
    QTimer frame_;
    QElapsedTimer sincePublish_;
    bool live_ = true;
    uint64_t publishedTotal_ = 0;  // lines_.total() when the view was last told
    int rows_ = 0;                 // rows the view knows
};

}  // namespace cam
