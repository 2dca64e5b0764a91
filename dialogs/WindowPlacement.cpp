/*
 * Computes window positions from rectangles alone, without touching a window. PlaceBeside tries
 * SideWays first and then Stacked; each returns nullopt when the pair does not fit in its
 * direction, and tries the places that leave the main window alone before moving it. QRect's
 * right() and bottom() are the last pixel inside, so 1 is added where an exclusive edge is needed.
 */
#include "dialogs/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace cam {

namespace {

constexpr int kGap = 4;

// `start` moved just far enough that `length` from it stays within [low, high).
int Clamp(int start, int length, int low, int high) {
    // The lower bound is applied last and wins when length exceeds the range: Clamp(50, 300, 0,
    // 200) gives max(0, min(50, -100)) = 0, and the excess hangs over the high end.
    return std::max(low, std::min(start, high - length));
}

std::optional<SideBySide> SideWays(const QRect& main, const QSize& companion, const QRect& screen) {
    const int left = screen.left();
    const int right = screen.right() + 1;  // exclusive
    const int top = Clamp(main.top(), companion.height(), screen.top(), screen.bottom() + 1);
    const auto rightOf = [&](int mainX) {
        return SideBySide{{mainX, main.top()}, {mainX + main.width() + kGap, top}};
    };
    const auto leftOf = [&](int mainX) {
        return SideBySide{{mainX, main.top()}, {mainX - kGap - companion.width(), top}};
    };
    if (companion.height() > screen.height()) return std::nullopt;
    if (main.right() + 1 + kGap + companion.width() <= right) return rightOf(main.left());
    if (main.left() - kGap - companion.width() >= left) return leftOf(main.left());
    // Example: on a screen 1920 wide, a main window 1200 wide at x = 300 and a companion 560 wide
    // make a pair of 1764. Leftward is 156 and rightward 564; 156 is nearer, so the companion goes
    // to 1360 and ends at 1920. A tie also puts it on the right.
    const int pair = main.width() + kGap + companion.width();
    if (pair > screen.width()) return std::nullopt;
    // Move the main window the shorter way: left to make room on its right, or right.
    const int leftward = right - pair;
    const int rightward = left + companion.width() + kGap;
    if (std::abs(main.left() - leftward) <= std::abs(rightward - main.left()))
        return rightOf(leftward);
    return leftOf(rightward);
}

// The same one above the other, for screens that are tall rather than wide.
std::optional<SideBySide> Stacked(const QRect& main, const QSize& companion, const QRect& screen) {
    if (companion.width() > screen.width()) return std::nullopt;
    const int x = Clamp(main.left(), companion.width(), screen.left(), screen.right() + 1);
    const int bottom = screen.bottom() + 1;  // exclusive
    if (main.bottom() + 1 + kGap + companion.height() <= bottom)
        return SideBySide{main.topLeft(), {x, main.bottom() + 1 + kGap}};
    if (main.top() - kGap - companion.height() >= screen.top())
        return SideBySide{main.topLeft(), {x, main.top() - kGap - companion.height()}};
    // Past this check the pair fits once the main window sits at the screen's top; its x does not
    // change.
    if (main.height() + kGap + companion.height() > screen.height()) return std::nullopt;
    const QPoint raised(main.left(), screen.top());
    return SideBySide{raised, {x, screen.top() + main.height() + kGap}};
}

}  // namespace

SideBySide PlaceBeside(const QRect& main, const QSize& companion, const QRect& screen) {
    if (auto place = SideWays(main, companion, screen)) return *place;
    if (auto place = Stacked(main, companion, screen)) return *place;
    // The companion point is only a filler here, so callers must check fits before using it.
    return {main.topLeft(), main.topLeft(), false};
}

QRect FitOntoScreen(const QRect& frame, const QRect& screen) {
    // The size is cut first, so that Clamp always has room: a 400 x 300 frame at (1800, 900) on a
    // 1920 x 1080 screen moves to (1520, 780).
    const QSize size = frame.size().boundedTo(screen.size());
    const int x = Clamp(frame.left(), size.width(), screen.left(), screen.right() + 1);
    const int y = Clamp(frame.top(), size.height(), screen.top(), screen.bottom() + 1);
    return QRect(QPoint(x, y), size);
}

}  // namespace cam
