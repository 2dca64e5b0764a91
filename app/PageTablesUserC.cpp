// Page "User C": the colour camera's white balance, colour skew, spatial correction and colour
// matrix. Columns: white balance and colour skew on the left, spatial correction and the colour
// matrix (three coefficients per line, as the matrix is written) on the right.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> WhiteBalanceRows() {
    return {
        Group("White Balance", 0, ctrl::WhiteBalanceGroup),
        Combo(ctrl::WbCalibMode, "WB Calib Mode", {{"Manual", 0}, {"Once", 2}, {"Off", 3}},
              cmd::WbCalibMode, ctrl::WbCalibModeLabel),
        EditSpin(ctrl::WbRedGain, ctrl::WbRedGainSpin, "WB Red Gain", cmd::WbRedGain,
                 ctrl::WbRedGainLabel),
        EditSpin(ctrl::WbBlueGain, ctrl::WbBlueGainSpin, "WB Blue Gain", cmd::WbBlueGain,
                 ctrl::WbBlueGainLabel),
        EditSpin(ctrl::WbGreenGain, ctrl::WbGreenGainSpin, "WB Green Gain", cmd::WbGreenGain,
                 ctrl::WbGreenGainLabel),
        EditSpin(ctrl::WbCalibAoiStartX, ctrl::WbCalibAoiStartXSpin, "WB Calib AOI Start X",
                 cmd::WbCalibAoiStartX, ctrl::WbCalibAoiStartXLabel),
        EditSpin(ctrl::WbCalibAoiWidth, ctrl::WbCalibAoiWidthSpin, "WB Calib AOI Width",
                 cmd::WbCalibAoiWidth, ctrl::WbCalibAoiWidthLabel),
        LabelledButton(ctrl::RefreshPrnuWbGain, "Refresh PRNU_WBGain", ctrl::RefreshPrnuWbGainLabel,
                       "Execute"),
    };
}

std::vector<PageRow> SkewRows() {
    return {
        Group("Color Skew Correction", 0, ctrl::ColorSkewCorrectionGroup),
        Combo(ctrl::CscEnable, "CSC Enable", Indexed({"Off", "On"}), cmd::CscEnable,
              ctrl::CscEnableLabel),
        Combo(ctrl::CscDirection, "CSC Direction", Indexed({"Blue", "Red"}), cmd::CscDirection,
              ctrl::CscDirectionLabel),
        EditSpin(ctrl::CscLeftSkew, ctrl::CscLeftSkewSpin, "CSC Left Skew", cmd::CscLeftSkew,
                 ctrl::CscLeftSkewLabel),
        EditSpin(ctrl::CscRightSkew, ctrl::CscRightSkewSpin, "CSC Right Skew", cmd::CscRightSkew,
                 ctrl::CscRightSkewLabel),
        Group("Spatial Correction", 1, ctrl::SpatialCorrectionGroup),
        Combo(ctrl::ScEnable, "SC Enable", Indexed({"Off", "On"}), cmd::ScEnable,
              ctrl::ScEnableLabel),
        Combo(ctrl::ScDirection, "SC Direction", Indexed({"Red", "Blue"}), cmd::ScDirection,
              ctrl::ScDirectionLabel),
        EditSpin(ctrl::ScParameter, ctrl::ScParameterSpin, "SC Parameter", cmd::ScParameter,
                 ctrl::ScParameterLabel),
    };
}

// Coefficient k (row k / 3, column k % 3) takes the IDs of CCM_A11 plus k steps and is bound to
// the k-th coefficient command, whose caption it shows.
std::vector<PageRow> ColorMatrixRows() {
    std::vector<PageRow> rows = {
        Group("Color Transformation Control", 1, ctrl::ColorTransformationControlGroup),
        Combo(ctrl::CcmEnable, "CCM Enable", Indexed({"Off", "On"}), cmd::CcmEnable,
              ctrl::CcmEnableLabel),
        Combo(ctrl::CcmSelector, "CCM Selector",
              Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), cmd::CcmSelector,
              ctrl::CcmSelectorLabel),
    };
    for (int k = 0; k < ctrl::CcmCoefficients; ++k) {
        const unsigned flags = k % 3 == 0 ? 0u : unsigned{kSameLine};
        const int step = ctrl::CcmCoefficientStep * k;
        const CmdId coefficient = kCcmCoefficientCmds[k];
        rows.push_back(EditSpin(ctrl::CcmA11 + step, ctrl::CcmA11Spin + step,
                                CommandInfoOf(coefficient).caption, coefficient,
                                ctrl::CcmA11Label + step, flags));
    }
    return rows;
}

}  // namespace

// Every control of this page, group boxes included, starts disabled; the model configuration
// enables them for the colour camera.
PageDef UserCPage() {
    PageDef page{113, "User C", false, WhiteBalanceRows()};
    Append(page.rows, SkewRows());
    Append(page.rows, ColorMatrixRows());
    for (auto& row : page.rows) row.flags |= kStartOff;
    return page;
}

}  // namespace cam
