#pragma once
// What a screen reader hears for a widget.

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace cam::test {

// The name the accessibility interface gives `widget`: its label's text where a buddy names it.
inline QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace cam::test
