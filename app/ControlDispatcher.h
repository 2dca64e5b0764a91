#pragma once
// Turns what the operator does with a page control into register writes: the edit commit (on
// leaving the edit, or Enter through the key filter), the combo commit, the spin commit with its
// veto, the execute buttons, and the follow-up reads and displays of each control.
//
// Thread: GUI thread only; a commit blocks until its writes and follow-up reads end.

#include <QObject>
#include <functional>
#include <vector>

#include "app/PageValues.h"

namespace cam {

class CameraDisplay;
class ControlRegistry;
class IWindowActions;
class ModelConfiguration;
class UpDownControl;
struct Host;

// A step of a control's follow-up besides its re-reads.
enum class FollowUpStep {
    None,
    WidthOffsetRanges,
    BlackLevelRange,
    LutEnabling,
    CcmEnabling,
    PixelSize,
    LineRateDisplay,
    ExposureDisplay,
    LinePeriod,
    LutValue,
    LutValueOnColour,
    ColourMatrix,
    WhiteBalanceOnce,
};

class ControlDispatcher : public QObject {
  public:
    ControlDispatcher(PageValues& values, CameraDisplay& display, ModelConfiguration& model,
                      IWindowActions& actions, const Host& host);

    // Connects every edit, combo, up-down control and push button of the registry.
    void Connect(const ControlRegistry& controls);

    void EditCommit(int editId);
    void ComboCommit(int comboId);
    // Runs before the up-down control moves; a failed write sets `position` to the committed
    // value and `delta` to 0.
    void SpinCommit(UpDownControl& spin, int& position, int& delta);
    void ExecuteButton(int buttonId);
    // The reads and displays that follow a commit of `sourceId`, whether it succeeded or not.
    // When the commit sent nothing, only the steps that do not talk to the camera run.
    void FollowUp(int sourceId, WriteOutcome outcome);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Run(FollowUpStep step);
    void LoadLut();
    void WhiteBalanceOnce();
    bool WriteWithFeedback(CmdId cmdId, uint32_t timeout, bool completedBox);

    PageValues& values_;
    CameraDisplay& display_;
    ModelConfiguration& model_;
    IWindowActions& actions_;
    const Host& host_;
    // Buttons that run something other than a plain write or an on-demand read.
    struct ButtonRun {
        int buttonId;
        std::function<void()> action;
    };
    std::vector<ButtonRun> buttonRuns_;
    WriteOutcome lastSpinWrite_ = WriteOutcome::Unchanged;  // of the step now being taken
};

// Waits `ms` milliseconds while the windows keep repainting; user input waits meanwhile.
void PauseKeepingPaint(int ms);

}  // namespace cam
