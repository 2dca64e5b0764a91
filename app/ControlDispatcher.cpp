/*
 * Carries what the operator does on the pages to the camera and brings back what changed there.
 * Edits commit when they lose the focus, combo boxes when an item is chosen, and spins while they
 * step. Each commit stores and writes a value, and its WriteOutcome goes to FollowUp, which looks
 * up the control's row and runs a step, the re-reads and a closing step. Buttons take another
 * path: a table of plain writes, then a list of actions, then the on-demand reads. A spin's
 * outcome is held in lastSpinWrite_ between its two handlers.
 */
#include "app/ControlDispatcher.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>

#include "app/CameraDisplay.h"
#include "app/ControlClassifier.h"
#include "app/ControlRegistry.h"
#include "app/ModelConfiguration.h"
#include "app/PageBuilder.h"
#include "app/PageValues.h"
#include "app/UpDownControl.h"
#include "app/WindowActions.h"
#include "comm/Host.h"
#include "dialogs/ControlIdProperty.h"
#include "protocol/CameraFamily.h"
#include "protocol/Command.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

// None leaves even a failed write unreported; CompletedOrError also confirms a write that
// succeeded.
enum class Feedback { None, ErrorOnly, CompletedOrError };

// Buttons that write 1 to a command.
struct ButtonWrite {
    int buttonId;
    CmdId cmdId;
    uint32_t timeout;
    Feedback feedback;
};

// The length is written out and must grow with each new row, since too many rows do not compile.
// RefreshPrnuWbGain sends the same command as FfcCalPrnu but with half the timeout.
constexpr std::array<ButtonWrite, 10> kButtonWrites = {{
    {ctrl::FieldRset, cmd::FieldRset, 5000, Feedback::None},
    {ctrl::FfcUserSetLoad, cmd::FfcUserSetLoad, 5000, Feedback::None},
    {ctrl::FfcCalFpn, cmd::FfcCalFpn, 10000, Feedback::CompletedOrError},
    {ctrl::FfcCalPrnu, cmd::FfcCalPrnu, 10000, Feedback::CompletedOrError},
    {ctrl::LutSave, cmd::LutSave, 5000, Feedback::ErrorOnly},
    {ctrl::RefreshPrnuWbGain, cmd::FfcCalPrnu, 5000, Feedback::CompletedOrError},
    {ctrl::ExtTriggerDroppedClear, cmd::ExtTriggerDroppedClear, 5000, Feedback::ErrorOnly},
    {ctrl::ExtTriggerCountClear, cmd::ExtTriggerCountClear, 5000, Feedback::ErrorOnly},
    {ctrl::RefreshDeviceState, cmd::RefreshDeviceState, 5000, Feedback::ErrorOnly},
    {ctrl::LvdsReTraining, cmd::LvdsReTraining, 5000, Feedback::ErrorOnly},
}};

// Must stay 0: places left out of a ReadSet are zero-initialized, and that is how they come to
// read as unused.
constexpr int kNoControl = 0;

// Controls re-read together; unused places hold kNoControl.
using ReadSet = std::array<int, 3>;

// What follows a commit of a control (or of its spin): a step before the reads, up to two sets of
// re-reads each committed on its own, and a step after them.
struct FollowUpRow {
    // The edit and its spin share a row, so either id leads to the same follow-up.
    std::array<int, 2> sources;
    FollowUpStep before;
    ReadSet firstReads;
    ReadSet thenReads;
    FollowUpStep after;
};

using Step = FollowUpStep;

// The first row that names the control is used. The rows that end in LineRateDisplay re-read
// InternalLineRate first, because that step only formats the value in the binding table. A commit
// of Width, for example, reads Width and commits, reads InternalLineRate and commits, then
// refreshes the line rate texts.
const FollowUpRow kFollowUps[] = {
    {{ctrl::OffsetX, ctrl::OffsetXSpin}, Step::None, {ctrl::OffsetX}, {}, Step::None},
    {{ctrl::Width, ctrl::WidthSpin},
     Step::None,
     {ctrl::Width},
     {ctrl::InternalLineRate},
     Step::LineRateDisplay},
    {{ctrl::InternalLineRate, ctrl::InternalLineRateSpin}, Step::None, {}, {}, Step::LinePeriod},
    {{ctrl::ExposureTime, ctrl::ExposureTimeSpin}, Step::None, {}, {}, Step::ExposureDisplay},
    {{ctrl::LutIndex, ctrl::LutIndexSpin}, Step::None, {}, {}, Step::LutValue},
    {{ctrl::BinningHorizontal, kNoControl},
     Step::WidthOffsetRanges,
     {ctrl::Width, ctrl::OffsetX},
     {ctrl::InternalLineRate},
     Step::LineRateDisplay},
    {{ctrl::PixelFormat, kNoControl},
     Step::PixelSize,
     {ctrl::ClConfiguration, ctrl::DeviceTapGeometry, ctrl::InternalLineRate},
     {},
     Step::LineRateDisplay},
    {{ctrl::BlackLevelMode, kNoControl}, Step::BlackLevelRange, {}, {}, Step::None},
    {{ctrl::ClConfiguration, kNoControl},
     Step::None,
     {ctrl::DeviceTapGeometry, ctrl::PixelFormat, ctrl::InternalLineRate},
     {},
     Step::LineRateDisplay},
    {{ctrl::DeviceTapGeometry, kNoControl},
     Step::None,
     {ctrl::ClConfiguration, ctrl::PixelFormat, ctrl::InternalLineRate},
     {},
     Step::LineRateDisplay},
    {{ctrl::CameraLinkClkFrequency, kNoControl},
     Step::None,
     {ctrl::InternalLineRate},
     {},
     Step::LineRateDisplay},
    {{ctrl::LutSelector, kNoControl}, Step::LutEnabling, {}, {}, Step::LutValueOnColour},
    {{ctrl::WbCalibMode, kNoControl}, Step::None, {}, {}, Step::WhiteBalanceOnce},
    {{ctrl::CcmSelector, kNoControl}, Step::CcmEnabling, {}, {}, Step::ColourMatrix},
};

const FollowUpRow* FindFollowUp(int sourceId) {
    // Without this check id 0 would match the unused second source of the BinningHorizontal row
    // and start its follow-up.
    if (sourceId == kNoControl) return nullptr;
    for (const FollowUpRow& row : kFollowUps)
        if (row.sources[0] == sourceId || row.sources[1] == sourceId) return &row;
    return nullptr;
}

// Each set of re-reads is committed on its own.
void ReRead(PageValues& values, const FollowUpRow& row) {
    for (const ReadSet* reads : {&row.firstReads, &row.thenReads}) {
        // The first place decides for the whole set, so a set must be filled from the front.
        if ((*reads)[0] == kNoControl) continue;
        for (int id : *reads)
            if (id != kNoControl) values.ReadControlValue(id);
        values.CommitDataValues();
    }
}

// Steps that only format or enable what the window already knows answer false; the others
// read from (or write to) the camera.
bool ReadsTheCamera(FollowUpStep step) {
    switch (step) {
        case Step::None:
        case Step::BlackLevelRange:
        case Step::LutEnabling:
        case Step::CcmEnabling:
        case Step::LineRateDisplay:
        case Step::ExposureDisplay:
            return false;
        // A new step counts as one that uses the camera until it is listed above, so it is skipped
        // after a commit that sent nothing.
        default:
            return true;
    }
}

}  // namespace

// Waits in a nested event loop, so painting and timers go on and their handlers can run before
// this returns. User input is held back until the pause is over, which keeps another commit from
// starting inside it. Zero or a negative time returns at once.
void PauseKeepingPaint(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

ControlDispatcher::ControlDispatcher(PageValues& values, CameraDisplay& display,
                                     ModelConfiguration& model, IWindowActions& actions,
                                     const Host& host)
    : values_(values), display_(display), model_(model), actions_(actions), host_(host) {
    // Buttons that need more than a single write of 1. ExecuteButton looks here only after
    // kButtonWrites, so an id in both places would never reach its action.
    buttonRuns_ = {
        {ctrl::LutLoad, [this] { LoadLut(); }},
        {ctrl::OpenLutTable, [this] { actions_.ShowLutEditors(); }},
        {ctrl::CounterRead, [this] { display_.ReadCounters(); }},
        {ctrl::DeviceTemperatureRead, [this] { display_.ReadTemperature(); }},
        {ctrl::DeviceVoltageRead, [this] { display_.ReadVoltage(); }},
        {ctrl::DeviceReset, [this] { actions_.CameraReset(); }},
        {ctrl::CameraReset, [this] { actions_.CameraReset(); }},
        {ctrl::Terminal, [this] { actions_.ShowTerminal(); }},
    };
}

// The value shown is refreshed only after a load that succeeded. Passing true sends the index
// shown once more, so that the value read belongs to it.
void ControlDispatcher::LoadLut() {
    if (WriteWithFeedback(cmd::LutLoad, 5000, false)) display_.RefreshLutValue(true);
}

// Call this once for a set of controls: a second call would connect the signals again, and one
// click would then run its button twice. The ids are captured here, so they must be set
// beforehand.
void ControlDispatcher::Connect(const ControlRegistry& controls) {
    for (const QPointer<QWidget>& control : controls.all()) {
        const int id = ControlId(control);
        // The class found here is what makes the static_casts below valid.
        switch (ControlClassifier::Classify(control)) {
            case ControlClass::Edit:
                control->installEventFilter(this);
                break;
            case ControlClass::Combo:
                // The activated signal comes from the operator's choice, even of the item already
                // selected, and not from code that sets the index. Showing a value read from the
                // camera therefore does not write it back.
                connect(static_cast<QComboBox*>(control.data()), &QComboBox::activated, this,
                        [this, id] { ComboCommit(id); });
                break;
            case ControlClass::Spin: {
                auto* spin = static_cast<UpDownControl*>(control.data());
                // Runs with the position and the delta still open to change, so a refused value
                // can cancel the step.
                spin->SetDeltaHandler([this](UpDownControl& s, int& position, int& delta) {
                    SpinCommit(s, position, delta);
                });
                // The follow-up waits for the end of the step and takes the outcome that
                // SpinCommit left behind.
                spin->SetStepDoneHandler(
                    [this](UpDownControl& s) { FollowUp(ControlId(&s), lastSpinWrite_); });
                break;
            }
            case ControlClass::PushButton:
                connect(static_cast<QPushButton*>(control.data()), &QPushButton::clicked, this,
                        [this, id] { ExecuteButton(id); });
                break;
            default:
                break;
        }
    }
}

// Every time an edit loses the focus, whether or not its text changed. A context menu taking
// the focus for a moment does not count as leaving.
bool ControlDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Edits that are disabled or read-only only display values, so leaving them sends nothing.
        if (edit && edit->isEnabled() && !edit->isReadOnly()) EditCommit(ControlId(edit));
    }
    return QObject::eventFilter(watched, event);
}

// The two microsecond edits are handled first, because their text has to be converted to ticks.
// Any other edit is committed through the spin named in its property, and one without a spin is
// left alone.
void ControlDispatcher::EditCommit(int editId) {
    if (editId == ctrl::InternalLineRateMicros) return display_.LinePeriodEntry();
    if (editId == ctrl::ExposureTimeMicros) return display_.ExposureEntry();
    auto* edit = values_.controls().As<QLineEdit>(editId);
    if (!edit) return;
    auto* spin = values_.controls().As<UpDownControl>(edit->property(kSpinIdProperty).toInt());
    if (!spin) return;
    int value = spin->SyncFromBuddy();
    // Limits apply only where the bounds mode is set; a control without one counts as unbounded.
    // With a range of 1 to 100, an entry of 250 becomes 100 and 0 becomes 1.
    if (values_.bindings().GetBoundsMode(editId).value_or(false)) {
        int minValue = 0, maxValue = 0;
        values_.bindings().GetDataRange(editId, minValue, maxValue);
        // In 64 bits, so that minValue - 1 and maxValue + 1 cannot overflow at the ends of the int
        // range.
        if (static_cast<int64_t>(value) <= static_cast<int64_t>(minValue) - 1) value = minValue;
        if (static_cast<int64_t>(value) >= static_cast<int64_t>(maxValue) + 1) value = maxValue;
    }
    // The text is set before the write, so a limited entry shows the value that is really sent.
    edit->setText(QString::number(value));
    FollowUp(editId, values_.StoreAndWrite(editId, value));
}

void ControlDispatcher::SpinCommit(UpDownControl& spin, int& position, int& delta) {
    // Added in 64 bits so that a large step cannot overflow. At position 98 with a delta of 5 and
    // a range of 0 to 100, the target 103 is cut to 100. The limits are put in order first, as a
    // spin's minimum may be above its maximum and std::clamp needs the lower one first.
    const int64_t target = static_cast<int64_t>(position) + delta;
    const int value =
        static_cast<int>(std::clamp<int64_t>(target, std::min(spin.minimum(), spin.maximum()),
                                             std::max(spin.minimum(), spin.maximum())));
    // Reset before the early return, or the step-done handler would act on the outcome of an
    // earlier step.
    lastSpinWrite_ = WriteOutcome::Unchanged;
    const int editId = ControlId(spin.buddy());
    if (editId == 0) return;
    lastSpinWrite_ = values_.StoreAndWrite(editId, value);
    // Refused, or kept as another value: the spin stands where the camera's value is.
    const std::optional<int> held = values_.bindings().GetCommittedValue(editId);
    // If 100 was asked for and the committed value is 96, the position becomes 96 and the delta 0,
    // so the spin does not move on from there. With no committed value, a refused step leaves the
    // position as it was.
    if (lastSpinWrite_ == WriteOutcome::Refused || (held && *held != value)) {
        position = held.value_or(position);
        delta = 0;
    }
}

// The choice has to be in the binding table first, because WriteOrRevert is given only the id and
// not the value.
void ControlDispatcher::ComboCommit(int comboId) {
    values_.bindings().SetDataValue(comboId, values_.GetControlValue(comboId));
    values_.ShowChangedValues();
    FollowUp(comboId, values_.WriteOrRevert(comboId));
}

// An error is always reported; completedBox decides only whether success is too. The result lets
// LoadLut skip its refresh after a failure.
bool ControlDispatcher::WriteWithFeedback(CmdId cmdId, uint32_t timeout, bool completedBox) {
    const bool ok = values_.command().WriteCmd(cmdId, 1, timeout);
    if (!ok)
        host_.Message("Error", MessageIcon::Error);
    else if (completedBox)
        host_.Message("Completed", MessageIcon::Information);
    return ok;
}

void ControlDispatcher::ExecuteButton(int buttonId) {
    for (const ButtonWrite& b : kButtonWrites) {
        if (b.buttonId != buttonId) continue;
        if (b.feedback == Feedback::None)
            values_.command().WriteCmd(b.cmdId, 1, b.timeout);
        else
            WriteWithFeedback(b.cmdId, b.timeout, b.feedback == Feedback::CompletedOrError);
        return;
    }
    for (const ButtonRun& run : buttonRuns_) {
        if (run.buttonId != buttonId) continue;
        run.action();
        return;
    }
    // The answer is not used, so a button that is in none of the three places does nothing here.
    display_.ReadOnDemand(buttonId);
}

// Acts only when entry 1 was chosen. If the mode then reads back as 0, the camera has left that
// mode by itself: the combo box follows, and the three gains are read and committed together with
// it. A failed read or any other mode leaves the page as it is.
void ControlDispatcher::WhiteBalanceOnce() {
    auto* combo = values_.controls().As<QComboBox>(ctrl::WbCalibMode);
    if (!combo || combo->currentIndex() != 1) return;
    PauseKeepingPaint(100);  // the camera needs a moment before the mode reads back
    int32_t mode = -1;
    if (!values_.command().ReadCmd(cmd::WbCalibMode, mode) || mode != 0) return;
    values_.bindings().SetDataValue(ctrl::WbCalibMode, 0);
    values_.ShowValue(ctrl::WbCalibMode, 0);
    for (int id : {ctrl::WbRedGain, ctrl::WbBlueGain, ctrl::WbGreenGain})
        values_.ReadControlValue(id);
    values_.CommitDataValues();
}

// A refused write still counts as a reason to read back; only Unchanged does not. If PixelFormat
// is committed unchanged, the PixelSize step and the re-reads are skipped, while LineRateDisplay
// still runs because it needs no exchange.
void ControlDispatcher::FollowUp(int sourceId, WriteOutcome outcome) {
    const FollowUpRow* row = FindFollowUp(sourceId);
    if (!row) return;
    // A commit that sent nothing changed nothing in the camera, so there is nothing to read back.
    const bool readBack = outcome != WriteOutcome::Unchanged;
    if (readBack || !ReadsTheCamera(row->before)) Run(row->before);
    if (readBack) ReRead(values_, *row);
    if (readBack || !ReadsTheCamera(row->after)) Run(row->after);
}

void ControlDispatcher::Run(FollowUpStep step) {
    switch (step) {
        case FollowUpStep::None:
            return;
        case FollowUpStep::WidthOffsetRanges:
            return model_.UpdateWidthOffsetRanges();
        case FollowUpStep::BlackLevelRange:
            return model_.UpdateBlackLevelRange();
        case FollowUpStep::LutEnabling:
            return model_.UpdateLutEnabling();
        case FollowUpStep::CcmEnabling:
            return model_.UpdateCcmEnabling();
        case FollowUpStep::PixelSize:
            return display_.UpdatePixelSize();
        case FollowUpStep::LineRateDisplay:
            return display_.UpdateLineRateDisplay();
        case FollowUpStep::ExposureDisplay:
            return display_.UpdateExposureDisplay();
        case FollowUpStep::LinePeriod:
            return display_.LinePeriodFollowUp();
        case FollowUpStep::LutValue:
            // The commit of LutIndex has just sent the index, so only the value is read.
            return display_.RefreshLutValue(false);
        case FollowUpStep::LutValueOnColour:
            // Here the selector changed and not the index, so the index is written again before
            // the value is read.
            if (display_.family() == CameraFamily::Color8K) display_.RefreshLutValue(true);
            return;
        case FollowUpStep::ColourMatrix:
            return display_.ReadColourMatrix();
        case FollowUpStep::WhiteBalanceOnce:
            return WhiteBalanceOnce();
    }
}

}  // namespace cam
