#pragma once
// Where a companion window goes so that it does not cover the main window.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace cam {

struct SideBySide {
    QPoint main;       // the main window's frame, top left
    QPoint companion;  // the companion's frame, top left
};

// Places a companion whose frame is `companion` large beside the main window's frame `main`,
// within the screen's available area `screen`: right of it when there is room there, else left
// of it. Where neither side has room but the screen is wide enough for both, the main window
// moves just far enough for the pair to fit. On a narrower screen the main window goes to the
// left edge and the companion to the right edge, over as little of it as the screen allows.
// The companion lines up with the main window's top edge as far as the screen allows.
SideBySide PlaceBeside(const QRect& main, const QSize& companion, const QRect& screen);

}  // namespace cam
