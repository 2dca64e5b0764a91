#pragma once
// Where the terminal's controls sit, as a table: each edge is an offset from the client area's
// left or top edge, or from its right or bottom edge. The controls are placed from the client
// size every time the window changes size.

#include <QRect>
#include <QSize>
#include <vector>

namespace cam {

struct EdgeOffset {
    bool fromFar;  // from the right (or bottom) edge instead of the left (or top)
    int offset;
};

struct TerminalPlacement {
    int ctrlId;
    EdgeOffset left, top, right, bottom;
};

const std::vector<TerminalPlacement>& TerminalLayout();

// The rectangle of `placement` in a client area of `client` (right and bottom exclusive).
QRect PlaceIn(const TerminalPlacement& placement, QSize client);

}  // namespace cam
