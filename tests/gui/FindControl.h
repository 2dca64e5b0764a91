#pragma once
// A window's control by its control ID, for tests.

#include <gtest/gtest.h>

#include <QWidget>

#include "dialogs/ControlIdProperty.h"

namespace cam::test {

// The control `id` of `window` as a T; a test failure, and null, when the window has none.
template <class T = QWidget>
T* FindControl(const QWidget& window, int id) {
    T* control = FindChildById<T>(&window, id);
    if (!control) ADD_FAILURE() << "no control " << id;
    return control;
}

}  // namespace cam::test
