#pragma once
// Scrolling never changes the camera: the mouse wheel over a list that does not have the focus
// does nothing, and the wheel does not give a list the focus. A focused list still takes it.
//
// Thread: GUI thread only.

class QComboBox;

namespace cam {

void GuardWheel(QComboBox* combo);

}  // namespace cam
