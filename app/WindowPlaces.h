#pragma once
// Where the tool's windows were and how large, kept in the settings file from one run to the
// next (in the window's own section when it has one, so windows on other cameras keep theirs):
// one text value "<name> Window Geometry" = "X Y WIDTH HEIGHT" per window (the frame's top
// left corner and the client size). A window is put back within the available area of the
// screen it was on, or of the primary screen when that screen is gone, so a window saved on a
// larger screen or at another scale never opens out of reach.
//
// Thread: GUI thread only.

#include <QPointer>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace cam {

class ToolSettings;

inline constexpr const char* kMainWindowPlace = "Main";
inline constexpr const char* kCommunicationWindowPlace = "Communication";
inline constexpr const char* kTerminalWindowPlace = "Terminal";

class WindowPlaces {
  public:
    explicit WindowPlaces(ToolSettings& settings) : settings_(settings) {}

    // The frame `window` had when it was saved under `name`, fitted onto the screen as it is
    // now; nothing when none is stored or the stored text is not four numbers.
    std::optional<QRect> Stored(const QWidget& window, const char* name) const;
    // Puts `window` where it was saved under `name` and keeps it for SaveAll; false when nothing
    // was stored (the window keeps its place).
    bool Restore(QWidget& window, const char* name);
    // Keeps `window` for SaveAll without moving it.
    void Keep(QWidget& window, const char* name);
    // Stores the place and size of every kept window that has been shown.
    void SaveAll();

  private:
    struct Kept {
        QPointer<QWidget> window;
        std::string name;
    };
    std::vector<Kept> kept_;
    ToolSettings& settings_;
};

// A window that has no stored place gets its preferred size as far as its screen allows.
void FitNewWindow(QWidget& window);

// The window's frame decoration, assumed when the window was never shown.
QMargins FrameOf(const QWidget& window);

// The available area of the screen that holds `point`, else of the window's or the primary one.
QRect AvailableAreaAt(const QWidget& window, QPoint point);

}  // namespace cam
