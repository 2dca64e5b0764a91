// Build-time helper: writes the application icon as PNG files of an icon theme,
// DIR/NxN/apps/camtool.png for each size N given, drawn by the same code as the window icon.
// Runs without a display.

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppIcon.h"

namespace {

bool WriteIcon(const QString& root, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    const QString path = folder + QStringLiteral("/camtool.png");
    if (!QDir().mkpath(folder) || !cam::AppIconImage(size).save(path, "PNG")) {
        std::fprintf(stderr, "camtool-icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: camtool-icon DIR SIZE...\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "camtool-icon: bad size \"%s\"\n", argv[i]);
            return 2;
        }
        if (!WriteIcon(QString::fromLocal8Bit(argv[1]), size)) return 1;
    }
    return 0;
}
