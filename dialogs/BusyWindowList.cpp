/*
 * Holds guarded pointers to windows it does not own, and enables or disables them all in one call.
 */
#include "dialogs/BusyWindowList.h"

#include <algorithm>

namespace cam {

void BusyWindowList::Add(QWidget* window) {
    windows_.emplace_back(window);
}

void BusyWindowList::Remove(QWidget* window) {
    // Entries whose window is already gone are dropped along the way.
    std::erase_if(windows_, [window](const QPointer<QWidget>& w) { return w == window || !w; });
}

bool BusyWindowList::Contains(const QWidget* window) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const QPointer<QWidget>& w) { return w == window; });
}

// Calls are not counted: a single EnableAll undoes any number of DisableAll calls.
void BusyWindowList::SetAllEnabled(bool enabled) {
    // A window that is already gone (its QPointer is null) is skipped.
    for (const QPointer<QWidget>& window : windows_)
        if (window) window->setEnabled(enabled);
}

BusyWindowList& BusyWindows() {
    static BusyWindowList list;
    return list;
}

}  // namespace cam
