#pragma once
// Where the tool's windows go on the screen: a companion window beside the main window, never
// over it, and a window put back where it was, within the screen as it is now.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace cam {

struct SideBySide {
    QPoint main;       // the main window's frame, top left
    QPoint companion;  // the companion's frame, top left
    bool fits = true;  // false: the screen has no room for both; the companion is not placed
};

// Places a companion whose frame is `companion` large beside the main window's frame `main`,
// within the screen's available area `screen`: right of it when there is room there, else left
// of it. Where neither side has room but the screen is wide enough for both, the main window
// moves just far enough for the pair to fit. The companion lines up with the main window's top
// edge as far as the screen allows. A screen too narrow for both takes the companion below or
// above the main window where it is tall enough (moving the main window up if that makes room).
// Otherwise `fits` is false and the main window stays where it is: the companion is never put
// over it.
SideBySide PlaceBeside(const QRect& main, const QSize& companion, const QRect& screen);

// `frame` made to lie within `screen`: no larger than the screen, and moved just far enough to
// lie on it.
QRect FitOntoScreen(const QRect& frame, const QRect& screen);

// The decoration a window manager adds around a window whose own frame is not known yet (a
// window that was never shown): a title bar and thin borders.
inline constexpr QMargins kAssumedFrame{4, 30, 4, 4};

}  // namespace cam
