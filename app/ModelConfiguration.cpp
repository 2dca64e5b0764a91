/*
 * Carries the answers of the model tables over to the widgets, for the family the session has
 * identified. ApplyModelConfiguration sets what follows from the family alone;
 * UpdateDependentControls then refines what also depends on a combo's selection or on a register
 * of the camera. The second group works from what the combos show at that moment, so it belongs
 * after the lists are filled and the values shown. A control that is not found is skipped.
 */
#include "app/ModelConfiguration.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/CameraDisplay.h"
#include "app/ControlRegistry.h"
#include "app/ModelTables.h"
#include "app/PageValues.h"
#include "app/UpDownControl.h"
#include "dialogs/ControlIdProperty.h"
#include "protocol/CameraSession.h"
#include "protocol/ControlIds.h"
#include "protocol/ModelConfig.h"

namespace cam {

void ModelConfiguration::ApplyModelConfiguration() {
    const CameraFamily family = session_.model().family;
    if (family == CameraFamily::Unidentified) return;
    ApplyAddressSubstitution(session_.commands(), family);
    ApplyEnabling();
    ApplyComboLists();
    const SpinRange start = CalibrationStartRange(family);
    const SpinRange width = CalibrationWidthRange(family);
    SetSpinRange(ctrl::FfcCalAreaStartXSpin, start.minValue, start.maxValue);
    SetSpinRange(ctrl::FfcCalAreaWidthSpin, width.minValue, width.maxValue);
}

void ModelConfiguration::ApplyEnabling() {
    const CameraFamily family = session_.model().family;
    for (const QPointer<QWidget>& control : values_.controls().all()) {
        if (!control) continue;
        const std::optional<bool> enabled = EnabledFor(ControlId(control), family);
        // The test asks whether the table has an answer, not whether the answer is true. A control
        // without one keeps its present state.
        if (enabled) control->setEnabled(*enabled);
    }
}

// Rebuilds each model-dependent list with the family's items and their values, then shows the
// row's current value again so the selection follows the value, not the old index.
void ModelConfiguration::ApplyComboLists() {
    const CameraModel& model = session_.model();
    for (int comboId : FamilyComboIds()) {
        auto* combo = values_.controls().As<QComboBox>(comboId);
        if (!combo) continue;
        // Clearing also loses the selection. Qt selects the first item added to an empty combo, so
        // without the value shown again below, the combo would stand on that item whatever the
        // camera holds.
        combo->clear();
        for (const ComboItem& item : FamilyComboItems(comboId, model.family, model.versionNumber))
            combo->addItem(QString::fromUtf8(item.text), item.data);
        if (const std::optional<int> value = values_.bindings().GetDataValue(comboId))
            values_.ShowValue(comboId, *value);
    }
}

void ModelConfiguration::SetSpinRange(int spinId, int minValue, int maxValue) {
    if (auto* spin = values_.controls().As<UpDownControl>(spinId))
        spin->SetRange(minValue, maxValue);
}

// Gives -1 for a missing combo, as Qt does for an empty selection. The range functions treat -1
// like any index other than 0: minimum width 32, black level from 0.
int ModelConfiguration::SelectedIndex(int comboId) const {
    auto* combo = values_.controls().As<QComboBox>(comboId);
    return combo ? combo->currentIndex() : -1;
}

void ModelConfiguration::UpdateDependentControls() {
    display_.UpdatePixelSize();
    UpdateLutEnabling();
    UpdateWidthOffsetRanges();
    UpdateBlackLevelRange();
    UpdateCcmEnabling();
}

void ModelConfiguration::UpdateLutEnabling() {
    const bool enabled = LutEditsEnabled(session_.model().family, SelectedIndex(ctrl::LutSelector));
    for (int id : {ctrl::LutIndex, ctrl::LutValue})
        if (QWidget* edit = values_.FindControl(id)) edit->setEnabled(enabled);
}

// Reads the limit from the camera at each call; when that fails, both spins keep their previous
// ranges. With a limit of 8192 and binning index 0, the width runs 64..8192 and the offset
// 0..8128; at index 1 they run 32..8192 and 0..8160.
void ModelConfiguration::UpdateWidthOffsetRanges() {
    int32_t limit = 0;
    if (!session_.command().ReadCmd(cmd::WidthLimit, limit)) return;
    const int binning = SelectedIndex(ctrl::BinningHorizontal);
    const SpinRange width = WidthRange(limit, binning);
    const SpinRange offset = OffsetRange(limit, binning);
    SetSpinRange(ctrl::WidthSpin, width.minValue, width.maxValue);
    SetSpinRange(ctrl::OffsetXSpin, offset.minValue, offset.maxValue);
}

void ModelConfiguration::UpdateBlackLevelRange() {
    const SpinRange range = BlackLevelRange(SelectedIndex(ctrl::BlackLevelMode));
    SetSpinRange(ctrl::BlackLevelSpin, range.minValue, range.maxValue);
}

// The other families leave before the table function is asked, because its false would otherwise
// be applied to their controls as a disable.
void ModelConfiguration::UpdateCcmEnabling() {
    if (session_.model().family != CameraFamily::Color8K) return;
    const bool enabled =
        CcmCoefficientsEnabled(CameraFamily::Color8K, SelectedIndex(ctrl::CcmSelector));
    // Each coefficient has an edit and a spin, both found by adding the same step to the IDs of
    // the first pair. The control IDs must therefore stay evenly spaced.
    for (int k = 0; k < ctrl::CcmCoefficients; ++k) {
        const int step = ctrl::CcmCoefficientStep * k;
        for (int id : {ctrl::CcmA11 + step, ctrl::CcmA11Spin + step})
            if (QWidget* control = values_.FindControl(id)) control->setEnabled(enabled);
    }
}

}  // namespace cam
