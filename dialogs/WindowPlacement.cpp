#include "dialogs/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace cam {

namespace {

constexpr int kGap = 4;

// `start` moved just far enough that `length` from it stays within [low, high).
int Clamp(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

SideBySide PlaceBeside(const QRect& main, const QSize& companion, const QRect& screen) {
    const int left = screen.left();
    const int right = screen.right() + 1;  // exclusive
    const int top = Clamp(main.top(), companion.height(), screen.top(), screen.bottom() + 1);
    const auto rightOf = [&](int mainX) {
        return SideBySide{{mainX, main.top()}, {mainX + main.width() + kGap, top}};
    };
    const auto leftOf = [&](int mainX) {
        return SideBySide{{mainX, main.top()}, {mainX - kGap - companion.width(), top}};
    };
    if (main.right() + 1 + kGap + companion.width() <= right) return rightOf(main.left());
    if (main.left() - kGap - companion.width() >= left) return leftOf(main.left());
    const int pair = main.width() + kGap + companion.width();
    if (pair <= screen.width()) {
        // Move the main window the shorter way: left to make room on its right, or right.
        const int leftward = right - pair;
        const int rightward = left + companion.width() + kGap;
        if (std::abs(main.left() - leftward) <= std::abs(rightward - main.left()))
            return rightOf(leftward);
        return leftOf(rightward);
    }
    return {{left, main.top()}, {std::max(left, right - companion.width()), top}};
}

}  // namespace cam
