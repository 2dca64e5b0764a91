#pragma once
// The three "LUT Setting" windows beside the main dialog, one per LUT channel, over the tables the
// tool holds for the whole run. They are created hidden together with the main dialog, each
// moved (50, 50), (100, 100) and (150, 150) from where a new window is put, and destroyed with
// this object. "Open LUT Table" shows them: the Green one alone, titled Monochrome, on a
// monochrome camera, otherwise all three. Their "Read Table Data" and "Write Table Data" run the
// LUT transfer of their own channel with the progress window over the editor.
//
// Thread: GUI thread only.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/CommandHandlers.h"
#include "dialogs/LutEditorDialog.h"
#include "lut/LutTable.h"

class QWidget;

namespace cam {

class CameraSession;
class LutEditorSet;
class MainDialog;
class LutTransfer;
class ProgressDialog;
struct Host;
struct ToolServices;

class LutEditorWindows {
  public:
    static constexpr int kCascadeStep = 50;

    // `askGamma` may be empty (an input box asks).
    LutEditorWindows(MainDialog& mainDialog, const ToolServices& services, LutEditorSet& luts,
                     LutTransfer& transfer,
                     std::function<std::optional<double>(QWidget*)> askGamma = {});
    ~LutEditorWindows();

    // Shows the windows of the camera's family, titled for it ("Open LUT Table").
    void ShowForCamera();

    LutEditorDialog& window(LutChannel channel) { return *windows_[static_cast<int>(channel)]; }
    // The name its place is kept under in the settings ("LUT Red", ...).
    static const char* PlaceName(LutChannel channel);

  private:
    void ReadTable(LutEditorDialog& editor);
    void WriteTable(LutEditorDialog& editor);
    // Tells the operator `text` when the last transfer was cancelled in the progress window.
    void ReportCancel(const char* text) const;
    // Runs `transfer` with the progress window over `editor`, then over the main dialog again.
    template <typename F>
    void OverEditor(LutEditorDialog& editor, F&& transfer);

    QWidget& mainDialog_;
    CameraSession& session_;
    ProgressDialog* progress_;
    const Host& host_;
    LutTransfer& transfer_;
    std::array<std::unique_ptr<LutEditorDialog>, kLutChannels> windows_;
    CommandHandlers commands_;
};

// Moves a window that was never shown to `offset` pixels right of and below the place a new
// window of its size gets (centred on the screen).
void MoveFromNewWindowPlace(QWidget& window, int offset);

}  // namespace cam
