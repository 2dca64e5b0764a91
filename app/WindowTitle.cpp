/*
 * Builds the title from the application name and version, adding port and serial number when
 * given. An example is "... — COM1 — SN 123".
 */
#include "app/WindowTitle.h"

#include "app/QtHost.h"
#include "protocol/DeviceInfo.h"

namespace cam {

QString MainWindowTitle() {
    return QString::fromLatin1(kApplicationName) + QStringLiteral("  Ver ") +
           QString::fromLatin1(kToolVersion);
}

QString MainWindowTitle(const std::string& port, const std::string& serial) {
    QString title = MainWindowTitle();
    // Without a port, a known serial number is left out too.
    if (port.empty()) return title;
    const QString dash = QStringLiteral(" \u2014 ");
    title += dash + QString::fromStdString(port);
    if (!serial.empty()) title += dash + QStringLiteral("SN ") + QString::fromStdString(serial);
    return title;
}

}  // namespace cam
