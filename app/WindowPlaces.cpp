/*
 * Converts between the stored text, which mixes the frame's corner with the client size, and live
 * window geometry. On the way in, Stored parses the text, adds the frame and fits the result onto
 * a screen; Restore takes the frame off again before resizing. On the way out, SaveAll goes
 * through the windows registered by Keep or Restore and writes position and size in the same form.
 */
#include "app/WindowPlaces.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "config/ToolSettings.h"
#include "dialogs/WindowPlacement.h"

namespace cam {

namespace {

std::string ValueName(const std::string& name) {
    return name + " Window Geometry";
}

// Accepts exactly four integers with a positive width and height: "10 20 800 0" gives nothing. X
// and Y may be negative, as on a screen left of the primary one.
std::optional<QRect> ParseRect(const std::string& text) {
    const QStringList parts = QString::fromStdString(text).split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace

QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    const QMargins margins = handle && window.isVisible() ? handle->frameMargins() : QMargins();
    // Null margins also come from a visible window without a frame, which then gets the assumed
    // frame too.
    return margins.isNull() ? kAssumedFrame : margins;
}

QRect AvailableAreaAt(const QWidget& window, QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

std::optional<QRect> WindowPlaces::Stored(const QWidget& window, const char* name) const {
    const std::optional<QRect> client =
        ParseRect(settings_.ReadText(ValueName(name).c_str(), "", ToolSettings::Scope::Window));
    if (!client) return std::nullopt;
    const QMargins frame = FrameOf(window);
    // Fitting must count the frame: an 800x600 client with margins of 4 left, 30 top, 4 right and
    // 4 bottom takes up 808x634.
    const QRect outer(client->topLeft(), client->size().grownBy(frame));
    const QRect area = AvailableAreaAt(window, outer.center());
    return area.isEmpty() ? outer : FitOntoScreen(outer, area);
}

bool WindowPlaces::Restore(QWidget& window, const char* name) {
    // Registered before the lookup, so a window with nothing stored yet is still saved by SaveAll.
    Keep(window, name);
    const std::optional<QRect> outer = Stored(window, name);
    if (!outer) return false;
    // resize() takes the client size while move() places the frame's corner, so only the size
    // loses the frame.
    window.resize(outer->size().shrunkBy(FrameOf(window)));
    window.move(outer->topLeft());
    return true;
}

void WindowPlaces::Keep(QWidget& window, const char* name) {
    kept_.push_back({&window, name});
}

void WindowPlaces::SaveAll() {
    for (const Kept& k : kept_) {
        // The QPointer turns null when its window is destroyed, so SaveAll has to run while the
        // windows still exist.
        if (!k.window || !k.window->windowHandle()) continue;  // never shown: nothing to keep
        const QPoint at = k.window->pos();
        const QSize size = k.window->size();
        settings_.WriteText(ValueName(k.name).c_str(),
                            QStringLiteral("%1 %2 %3 %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(size.width())
                                .arg(size.height())
                                .toStdString(),
                            ToolSettings::Scope::Window);
    }
}

void FitNewWindow(QWidget& window) {
    const QRect area = AvailableAreaAt(window, window.geometry().center());
    if (area.isEmpty()) return;
    const QSize room = area.size().shrunkBy(FrameOf(window));
    // The minimum is applied last and wins over the room, so on a very small screen the window can
    // exceed the available area.
    window.resize(window.sizeHint().boundedTo(room).expandedTo(window.minimumSizeHint()));
}

}  // namespace cam
