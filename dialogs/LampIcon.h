#pragma once
// The line status lamp of the communication window, drawn in code like the application's icon:
// a red lamp while the camera is offline, a green one while it answers.

#include <QPixmap>

namespace cam {

inline constexpr int kLampSize = 24;

QPixmap LampPixmap(bool online, int size = kLampSize);

}  // namespace cam
