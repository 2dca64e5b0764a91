#pragma once
// The application's icon, drawn in code so the tool needs no image files: a camera body with its
// lens and the scan line of a line-scan sensor.

#include <QIcon>

namespace cam {

QIcon AppIcon();

}  // namespace cam
