/*
 * Turns a table of edge offsets into control rectangles. Near and Far build the entries, and
 * PlaceIn resolves the four edges of one entry against the current client size.
 */
#include "dialogs/TerminalLayout.h"

#include "protocol/ControlIds.h"

namespace cam {

namespace {

constexpr EdgeOffset Near(int offset) {
    return {false, offset};
}
// The distance is stored negated so that Edge can simply add it: Far(80) in a client area 560 wide
// gives 560 - 80 = 480.
constexpr EdgeOffset Far(int offset) {
    return {true, -offset};
}

int Edge(EdgeOffset edge, int extent) {
    return edge.fromFar ? extent + edge.offset : edge.offset;
}

}  // namespace

const std::vector<TerminalPlacement>& TerminalLayout() {
    static const std::vector<TerminalPlacement> table{
        {ctrl::TerminalEdit, Near(10), Near(10), Far(80), Near(30)},
        {ctrl::TerminalLog, Near(10), Near(42), Far(80), Far(20)},
        {ctrl::TerminalClose, Far(70), Near(10), Far(10), Near(30)},
        {ctrl::TerminalSend, Far(70), Near(34), Far(10), Near(54)},
        {ctrl::TerminalClear, Far(70), Near(58), Far(10), Near(78)},
        {ctrl::TerminalSave, Far(70), Near(82), Far(10), Near(102)},
        {ctrl::TerminalStrip, Near(4), Far(12), Far(4), Far(4)},
    };
    return table;
}

QRect PlaceIn(const TerminalPlacement& placement, QSize client) {
    const int left = Edge(placement.left, client.width());
    const int top = Edge(placement.top, client.height());
    const int right = Edge(placement.right, client.width());
    const int bottom = Edge(placement.bottom, client.height());
    // Passes a width and height because QRect counts a bottom-right corner as inside. In a 560 x
    // 380 client area the log gets 470 x 318 at (10, 42).
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace cam
