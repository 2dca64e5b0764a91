#pragma once
// The application's icon, drawn in code so the tool needs no image files: a camera body with its
// lens and the scan line of a line-scan sensor. The same drawing gives the window icon and the
// PNG files of the desktop icon theme.

#include <QIcon>
#include <QImage>

namespace cam {

// The icon drawn at size x size pixels on a transparent background.
QImage AppIconImage(int size);

QIcon AppIcon();

}  // namespace cam
