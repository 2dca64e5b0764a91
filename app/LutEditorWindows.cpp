/*
 * Ties one editor dialog per LUT channel to a table model owned elsewhere, so a camera transfer
 * works directly on the data the editor shows. A request made in an editor comes back here through
 * its action callbacks, which run the transfer with the progress window lent to that editor. What
 * the transfer and progress objects hold afterwards decides which message the operator gets.
 */
#include "app/LutEditorWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/MainDialog.h"
#include "dialogs/ProgressDialog.h"
#include "lut/LutEditorSet.h"
#include "lut/LutTransfer.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"

namespace cam {

void MoveFromNewWindowPlace(QWidget& window, int offset) {
    // The centring below needs the final size, which a window that was never shown only has after
    // adjustSize(). With a free screen area of 1920 x 1040 at (0, 0) and a 400 x 300 window, the
    // centred corner is (760, 370), and an offset of 50 moves it to (810, 420).
    window.adjustSize();
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    QRect frame(QPoint(0, 0), window.size());
    if (screen) frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft() + QPoint(offset, offset));
}

LutEditorWindows::LutEditorWindows(MainDialog& mainDialog, const ToolServices& services,
                                   LutEditorSet& luts, LutTransfer& transfer,
                                   std::function<std::optional<double>(QWidget*)> askGamma)
    : mainDialog_(mainDialog),
      session_(services.session),
      progress_(services.progress),
      host_(services.host),
      transfer_(transfer),
      commands_(mainDialog, {{ctrl::OpenLutTable, [this] { ShowForCamera(); }}}) {
    // One set of callbacks serves all channels, because each callback is handed the editor it was
    // called from.
    LutEditorDialog::Actions actions;
    actions.readTable = [this](LutEditorDialog& editor) { ReadTable(editor); };
    actions.writeTable = [this](LutEditorDialog& editor) { WriteTable(editor); };
    actions.askGamma = std::move(askGamma);
    for (int c = 0; c < kLutChannels; ++c) {
        LutEditorModel& model = luts.editor(static_cast<LutChannel>(c));
        windows_[c] = std::make_unique<LutEditorDialog>(model, session_.status(), actions);
        MoveFromNewWindowPlace(*windows_[c], kCascadeStep * (c + 1));
    }
}

LutEditorWindows::~LutEditorWindows() = default;

const char* LutEditorWindows::PlaceName(LutChannel channel) {
    switch (channel) {
        case LutChannel::Red:
            return "LUT Red";
        case LutChannel::Green:
            return "LUT Green";
        case LutChannel::Blue:
            return "LUT Blue";
    }
    return "LUT";
}

void LutEditorWindows::ShowForCamera() {
    const CameraFamily family = session_.model().family;
    LutChannel channels[kLutChannels];
    // LutChannelsOf fills the front of the array and returns how many entries it used; the rest
    // stay uninitialised and must not be read.
    const int count = LutChannelsOf(family, channels);
    for (int k = 0; k < count; ++k) {
        LutEditorDialog& editor = window(channels[k]);
        editor.SetMonochrome(IsMonochrome(family));
        editor.show();
        editor.raise();
    }
}

template <typename F>
void LutEditorWindows::OverEditor(LutEditorDialog& editor, F&& transfer) {
    // Transfers can run without a progress window, so progress_ may be null here and in
    // ReportCancel.
    if (progress_) progress_->SetOwner(&editor);
    transfer();
    if (progress_) progress_->SetOwner(&mainDialog_);
}

void LutEditorWindows::ReadTable(LutEditorDialog& editor) {
    LutEditorModel& model = editor.model();
    OverEditor(editor, [&] { transfer_.ReadLutFromCamera(model.channel(), model); });
    // The failing entry's index doubles as the count of entries read before it: a bad entry 5
    // means that entries 0 to 4 were read.
    if (const auto& bad = transfer_.OutOfRange())
        host_.Message(OutOfRangeText(*bad, session_.model().family) + ".\nThe table holds the " +
                          std::to_string(bad->entry) +
                          " entries read before it; the camera's LUT selector and index were set "
                          "back.",
                      MessageIcon::Exclamation);
    ReportCancel(
        "Reading the LUT table was cancelled.\nThe table holds the entries read until then; the "
        "camera's LUT selector and index were set back.");
}

void LutEditorWindows::WriteTable(LutEditorDialog& editor) {
    LutEditorModel& model = editor.model();
    OverEditor(editor, [&] { transfer_.WriteLutToCamera(model, model.channel()); });
    ReportCancel(
        "Writing the LUT table was cancelled.\nThe camera holds the entries written until then; "
        "its LUT selector and index were set back.");
}

void LutEditorWindows::ReportCancel(const char* text) const {
    if (progress_ && progress_->CancelRequested()) host_.Message(text, MessageIcon::Information);
}

}  // namespace cam
