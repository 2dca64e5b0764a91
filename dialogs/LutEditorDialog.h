#pragma once
// "LUT Setting": the modeless window of one LUT channel. It shows the channel's table as a curve
// on the plot and lets the operator shape a new curve with the mouse (LutEditorModel holds every
// rule; this window draws it and passes the operator's actions on). "Read Table Data" and
// "Write Table Data" are run by the owner of the window, which knows the camera.
//
// The window is a top-level window of its own. Its close box and Esc hide it and keep its table,
// points and mode; Enter does nothing. While it exists it shows the link state on its status
// strip and is one of the busy windows.
//
// Thread: GUI thread only.

#include <QDialog>
#include <functional>
#include <optional>

#include "lut/LutEditorModel.h"
#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusListener.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QGroupBox;

namespace cam {

class LutPlot;
class OnlineStatusRegistry;
class StatusStrip;

class LutEditorDialog : public QDialog, public OnlineStatusListener {
    Q_OBJECT

  public:
    static constexpr int kDialogId = ctrl::LutEditorDialogId;
    static constexpr int kMinPoints = 2;
    static constexpr int kMaxPoints = LutEditPoints::kSlots;
    static constexpr int kInitialPoints = 8;

    struct Actions {
        std::function<void(LutEditorDialog&)> readTable;   // "Read Table Data"
        std::function<void(LutEditorDialog&)> writeTable;  // "Write Table Data"
        // Asks for a gamma value; nothing when the operator cancels. Empty: an input box.
        std::function<std::optional<double>(QWidget* parent)> askGamma;
    };

    LutEditorDialog(LutEditorModel& model, OnlineStatusRegistry& status, Actions actions);
    ~LutEditorDialog() override;

    // "LUT Setting for Red", "... Green", "... Blue", or "... Monochrome" for the Green window of
    // a monochrome camera.
    static QString TitleFor(LutChannel channel, bool monochrome);
    void SetMonochrome(bool monochrome);

    LutEditorModel& model() { return model_; }
    LutPlot* plot() const { return plot_; }
    // The up-down's position: how many points "Convert Editable" creates.
    int pointCount() const;
    void SetStripOnline(bool online) override;

  protected:
    void accept() override {}  // Enter reaching the dialog does nothing
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildLayout();
    QWidget* BuildLeftColumn();
    QGroupBox* BuildOperationBox();
    QGroupBox* BuildConvertBox();
    QWidget* BuildPlotArea();
    QGroupBox* BuildUsageBox();
    QPushButton* AddButton(int ctrlId, const char* caption, void (LutEditorDialog::*slot)());
    void SetUpModelHooks();
    void ShowMode(LutEditorMode mode);

    void ReadTable();
    void WriteTable();
    void ClearTable();
    void ConvertEditable();
    void AskGamma();

    LutEditorModel& model_;
    OnlineStatusRegistry& status_;
    Actions actions_;
    LutPlot* plot_ = nullptr;
    QLabel* modeText_ = nullptr;
    QLabel* cursorText_ = nullptr;
    QSpinBox* count_ = nullptr;
    StatusStrip* strip_ = nullptr;
};

}  // namespace cam
