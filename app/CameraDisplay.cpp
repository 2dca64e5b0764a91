/*
 * Turns register values into the texts shown on the pages and typed microseconds back into clock
 * ticks. Bound values come from the binding table behind values_ and are formatted with the tick
 * length of the connected model. The other readings go straight from a command to a text control,
 * and a read that fails leaves the old text standing. Values fetched with ReadInto need a
 * CommitDataValues after them.
 */
#include "app/CameraDisplay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/ControlRegistry.h"
#include "app/DisplayFormat.h"
#include "app/ModelTables.h"
#include "app/PageValues.h"
#include "protocol/CameraModel.h"
#include "protocol/Command.h"
#include "protocol/ControlBindingTable.h"
#include "protocol/ControlIds.h"

namespace cam {

CameraFamily CameraDisplay::family() const {
    return model_.family;
}

// Worked out at each call, because the length depends on the family and the version number, and
// model_ may describe another camera after a reconnect.
double CameraDisplay::Tick() const {
    return TickLengthNs(model_.family, model_.versionNumber);
}

// A control that is absent or is neither a label nor a line edit is passed over, since both casts
// then give null.
void CameraDisplay::SetText(int ctrlId, const std::string& text) {
    QWidget* control = values_.FindControl(ctrlId);
    const QString qtext = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(qtext);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(qtext);
}

std::string CameraDisplay::Text(int ctrlId) const {
    auto* edit = qobject_cast<QLineEdit*>(values_.FindControl(ctrlId));
    return edit ? edit->text().toStdString() : std::string();
}

void CameraDisplay::UpdateLineRateDisplay() {
    const int ticks = *values_.bindings().GetDataValue(ctrl::InternalLineRate);
    SetText(ctrl::InternalLineRateMicros, FormatMicroseconds(ticks, Tick()));
    SetText(ctrl::InternalLineRateHz, FormatLineRate(ticks, Tick()));
}

void CameraDisplay::UpdateExposureDisplay() {
    SetText(ctrl::ExposureTimeMicros,
            FormatMicroseconds(*values_.bindings().GetDataValue(ctrl::ExposureTime), Tick()));
}

void CameraDisplay::WriteTicks(int ctrlId, int ticks) {
    values_.ShowValue(ctrlId, ticks);
    values_.StoreAndWrite(ctrlId, ticks);
}

// The comparison is made in ticks, not in text: an entry that converts to the committed count
// sends nothing and is only formatted again.
void CameraDisplay::LinePeriodEntry() {
    const int ticks = LinePeriodTicksFromText(Text(ctrl::InternalLineRateMicros), Tick());
    if (ticks == values_.bindings().GetCommittedValue(ctrl::InternalLineRate)) {
        UpdateLineRateDisplay();
        return;
    }
    WriteTicks(ctrl::InternalLineRate, ticks);
    LinePeriodFollowUp();
}

// The exposure is read from the camera again after the period was set. Its display is refreshed
// whether or not that read succeeded.
void CameraDisplay::LinePeriodFollowUp() {
    UpdateLineRateDisplay();
    if (values_.ReadInto(cmd::ExposureTime, ctrl::ExposureTime)) values_.CommitDataValues();
    UpdateExposureDisplay();
}

void CameraDisplay::ExposureEntry() {
    const int ticks = ExposureTicksFromText(Text(ctrl::ExposureTimeMicros), Tick());
    if (ticks != values_.bindings().GetCommittedValue(ctrl::ExposureTime))
        WriteTicks(ctrl::ExposureTime, ticks);
    UpdateExposureDisplay();
}

// The result says whether the button belongs here, not whether the camera answered, so a failed
// read still returns true. The second register is asked only after the first one answered.
bool CameraDisplay::ReadOnDemand(int buttonId) {
    const OnDemandRead* read = FindOnDemandRead(buttonId);
    if (!read) return false;
    int32_t value = 0;
    if (!values_.command().ReadCmd(read->firstCmd, value)) return true;
    SetText(read->firstText, FormatRegisterValue(value));
    if (SecondReadFor(*read, model_.family) && values_.command().ReadCmd(*read->secondCmd, value))
        SetText(read->secondText, FormatRegisterValue(value));
    return true;
}

// A counter that fails does not end the loop, so a silent camera costs one timeout for each
// counter its family has.
void CameraDisplay::ReadCounters() {
    for (const CounterRead& counter : CounterReads()) {
        if (!CounterReadFor(counter, model_.family)) continue;
        int32_t value = 0;
        if (values_.command().ReadCmd(counter.cmdId, value))
            SetText(counter.textId, FormatRegisterValue(value));
    }
}

void CameraDisplay::ReadTemperature() {
    int32_t value = 0;
    if (values_.command().ReadCmd(cmd::DeviceTemperature, value))
        SetText(ctrl::DeviceTemperature, FormatTemperature(value));
}

void CameraDisplay::ReadVoltage() {
    int32_t value = 0;
    if (values_.command().ReadCmd(cmd::DeviceVoltage, value))
        SetText(ctrl::DeviceVoltage, FormatVoltage(value));
}

void CameraDisplay::UpdatePixelSize() {
    int32_t value = 0;
    if (values_.command().ReadCmd(cmd::PixelFormat, value))
        SetText(ctrl::PixelSizeA, PixelSizeText(value));
}

// A missing selector counts as -1, which on a monochrome family ends the call just as any
// selection other than 0 does. The index has to reach the camera before the value is read, or the
// value would belong to the index set earlier.
void CameraDisplay::RefreshLutValue(bool writeIndex) {
    auto* selector = qobject_cast<QComboBox*>(values_.FindControl(ctrl::LutSelector));
    const int selection = selector ? selector->currentIndex() : -1;
    if (IsMonochrome(model_.family) && selection != 0) return;
    if (writeIndex) {
        int32_t ignored = LeadingInteger(Text(ctrl::LutIndex));
        values_.command().WriteCmd(cmd::LutIndex, ignored);
    }
    if (values_.ReadInto(cmd::LutValue, ctrl::LutValue)) values_.CommitDataValues();
}

// Coefficient k lands in the control CcmA11 + CcmCoefficientStep * k, so the command list and the
// control ids must keep the same order. One commit at the end covers the whole matrix.
void CameraDisplay::ReadColourMatrix() {
    auto* selector = qobject_cast<QComboBox*>(values_.FindControl(ctrl::CcmSelector));
    if (selector && selector->currentIndex() != 0) {
        for (int k = 0; k < ctrl::CcmCoefficients; ++k)
            values_.ReadInto(kCcmCoefficientCmds[k], ctrl::CcmA11 + ctrl::CcmCoefficientStep * k);
    }
    values_.CommitDataValues();
}

}  // namespace cam
