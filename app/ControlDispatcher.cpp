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
#include "dialogs/ControlId.h"
#include "protocol/CameraFamily.h"
#include "protocol/Command.h"
#include "protocol/ControlBindingTable.h"

namespace cam {

namespace {

enum class Feedback { None, ErrorOnly, CompletedOrError };

// Buttons that write 1 to a command.
struct ButtonWrite {
    int buttonId;
    int cmdId;
    uint32_t timeout;
    Feedback feedback;
};

constexpr std::array<ButtonWrite, 10> kButtonWrites = {{
    {1829, 27, 5000, Feedback::None},               // "Field Rset" Execute
    {1754, 70, 5000, Feedback::None},               // FFC User Set "Load"
    {1755, 77, 10000, Feedback::CompletedOrError},  // "FFC Cal FPN"
    {1756, 78, 10000, Feedback::CompletedOrError},  // "FFC Cal PRNU"
    {1760, 107, 5000, Feedback::ErrorOnly},         // LUT "Save"
    {1869, 78, 5000, Feedback::CompletedOrError},   // "Refresh PRNU_WBGain" Execute
    {1789, 40, 5000, Feedback::ErrorOnly},          // "Clear" dropped triggers
    {1790, 42, 5000, Feedback::ErrorOnly},          // "Clear" trigger count
    {1810, 15, 5000, Feedback::ErrorOnly},          // "refresh Device State"
    {1792, 16, 5000, Feedback::ErrorOnly},          // "LVDS Re Training"
}};

constexpr int kLutLoadButton = 1759;

}  // namespace

void PauseKeepingPaint(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

ControlDispatcher::ControlDispatcher(PageValues& values, CameraDisplay& display,
                                     ModelConfiguration& model, IWindowActions& actions,
                                     const Host& host)
    : values_(values), display_(display), model_(model), actions_(actions), host_(host) {}

void ControlDispatcher::Connect(const ControlRegistry& controls) {
    for (const QPointer<QWidget>& control : controls.all()) {
        const int id = ControlId(control);
        switch (ControlClassifier::Classify(control)) {
            case ControlClass::Edit:
                control->installEventFilter(this);
                break;
            case ControlClass::Combo:
                connect(static_cast<QComboBox*>(control.data()), &QComboBox::activated, this,
                        [this, id] { ComboCommit(id); });
                break;
            case ControlClass::Spin: {
                auto* spin = static_cast<UpDownControl*>(control.data());
                spin->SetDeltaHandler([this](UpDownControl& s, int& position, int& delta) {
                    SpinCommit(s, position, delta);
                });
                spin->SetStepDoneHandler([this](UpDownControl& s) { FollowUp(ControlId(&s)); });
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
        if (edit && edit->isEnabled() && !edit->isReadOnly()) EditCommit(ControlId(edit));
    }
    return QObject::eventFilter(watched, event);
}

void ControlDispatcher::EditCommit(int editId) {
    if (editId == 1912) return display_.LinePeriodEntry();
    if (editId == 1913) return display_.ExposureEntry();
    auto* edit = values_.controls().As<QLineEdit>(editId);
    if (!edit) return;
    auto* spin = values_.controls().As<UpDownControl>(edit->property(kSpinIdProperty).toInt());
    if (!spin) return;
    int value = spin->SyncFromBuddy();
    if (values_.bindings().GetBoundsMode(editId) == 1) {
        int minValue = 0, maxValue = 0;
        values_.bindings().GetDataRange(editId, minValue, maxValue);
        if (static_cast<int64_t>(value) <= static_cast<int64_t>(minValue) - 1) value = minValue;
        if (static_cast<int64_t>(value) >= static_cast<int64_t>(maxValue) + 1) value = maxValue;
    }
    edit->setText(QString::number(value));
    values_.StoreAndWrite(editId, value);
    FollowUp(editId);
}

void ControlDispatcher::SpinCommit(UpDownControl& spin, int& position, int& delta) {
    const int64_t target = static_cast<int64_t>(position) + delta;
    const int value =
        static_cast<int>(std::clamp<int64_t>(target, std::min(spin.minimum(), spin.maximum()),
                                             std::max(spin.minimum(), spin.maximum())));
    const int editId = ControlId(spin.buddy());
    if (editId == 0) return;
    if (!values_.StoreAndWrite(editId, value)) {
        position = values_.bindings().GetCommittedValue(editId);
        delta = 0;
    }
}

void ControlDispatcher::ComboCommit(int comboId) {
    values_.bindings().SetDataValue(comboId, values_.GetControlValue(comboId));
    values_.ShowChangedValues();
    values_.WriteOrRevert(comboId);
    FollowUp(comboId);
}

bool ControlDispatcher::WriteWithFeedback(int cmdId, uint32_t timeout, bool completedBox) {
    const bool ok = values_.command().WriteCmd(cmdId, 1, timeout) != 0;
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
    switch (buttonId) {
        case kLutLoadButton:
            if (WriteWithFeedback(106, 5000, false)) display_.RefreshLutValue(true);
            return;
        case 1132:
            return actions_.ShowLutEditors();
        case 1791:
            return display_.ReadCounters();
        case 1749:
            return display_.ReadTemperature();
        case 1751:
            return display_.ReadVoltage();
        case 1800:
        case 1012:
            return actions_.CameraReset();
        case 1010:
            return actions_.ShowTerminal();
        default:
            display_.ReadOnDemand(buttonId);
    }
}

void ControlDispatcher::ReRead(std::initializer_list<int> ctrlIds) {
    for (int id : ctrlIds) values_.ReadControlValue(id);
}

void ControlDispatcher::WhiteBalanceOnce() {
    auto* combo = values_.controls().As<QComboBox>(1851);
    if (!combo || combo->currentIndex() != 1) return;
    PauseKeepingPaint(100);  // the camera needs a moment before the mode reads back
    int32_t mode = -1;
    if (!values_.command().ReadCmd(86, mode) || mode != 0) return;
    values_.bindings().SetDataValue(1851, 0);
    values_.ShowValue(1851, 0);
    ReRead({1854, 1857, 1860});
    values_.CommitDataValues();
}

void ControlDispatcher::FollowUp(int sourceId) {
    switch (sourceId) {
        case 1694:
        case 1695:  // Offset X
            ReRead({1694});
            return values_.CommitDataValues();
        case 1696:
        case 1697:  // Width
            ReRead({1696});
            values_.CommitDataValues();
            ReRead({1701});
            values_.CommitDataValues();
            return display_.UpdateLineRateDisplay();
        case 1701:
        case 1702:  // Internal Line Rate
            return display_.LinePeriodFollowUp();
        case 1704:
        case 1094:  // Exposure Time
            return display_.UpdateExposureDisplay();
        case 1744:
        case 1745:  // LUT Index
            return display_.RefreshLutValue(false);
        case 1692:  // Binning Horizontal
            model_.UpdateWidthOffsetRanges();
            ReRead({1696, 1694});
            values_.CommitDataValues();
            ReRead({1701});
            values_.CommitDataValues();
            return display_.UpdateLineRateDisplay();
        case 1698:  // Pixel Format
            display_.UpdatePixelSize();
            ReRead({1719, 1721, 1701});
            values_.CommitDataValues();
            return display_.UpdateLineRateDisplay();
        case 1705:  // Black Level Mode
            return model_.UpdateBlackLevelRange();
        case 1719:  // Cl Configuration
        case 1721:  // Device Tap Geometry
            ReRead({sourceId == 1719 ? 1721 : 1719, 1698, 1701});
            values_.CommitDataValues();
            return display_.UpdateLineRateDisplay();
        case 1720:  // Camera Link Clk Frequency
            ReRead({1701});
            values_.CommitDataValues();
            return display_.UpdateLineRateDisplay();
        case 1743:  // LUT Selector
            model_.UpdateLutEnabling();
            if (display_.family() == CameraFamily::Color8K) display_.RefreshLutValue(true);
            return;
        case 1851:
            return WhiteBalanceOnce();
        case 1874:  // CCM Selector
            model_.UpdateCcmEnabling();
            return display_.ReadColourMatrix();
        default:
            return;
    }
}

}  // namespace cam
