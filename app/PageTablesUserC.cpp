// Page "User C": the colour camera's white balance, colour skew, spatial correction and colour
// matrix. Columns: white balance and colour skew on the left, spatial correction and the colour
// matrix (three coefficients per line, as the matrix is written) on the right.

#include <array>

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> WhiteBalanceRows() {
    return {
        Group("White Balance", 0, ctrl::WhiteBalanceGroup),
        Combo(ctrl::WbCalibMode, "WB Calib Mode", {{"Manual", 0}, {"Once", 2}, {"Off", 3}}, 86,
              ctrl::WbCalibModeLabel),
        EditSpin(ctrl::WbRedGain, ctrl::WbRedGainSpin, "WB Red Gain", 87, ctrl::WbRedGainLabel),
        EditSpin(ctrl::WbBlueGain, ctrl::WbBlueGainSpin, "WB Blue Gain", 88, ctrl::WbBlueGainLabel),
        EditSpin(ctrl::WbGreenGain, ctrl::WbGreenGainSpin, "WB Green Gain", 89,
                 ctrl::WbGreenGainLabel),
        EditSpin(ctrl::WbCalibAoiStartX, ctrl::WbCalibAoiStartXSpin, "WB Calib AOI Start X", 90,
                 ctrl::WbCalibAoiStartXLabel),
        EditSpin(ctrl::WbCalibAoiWidth, ctrl::WbCalibAoiWidthSpin, "WB Calib AOI Width", 91,
                 ctrl::WbCalibAoiWidthLabel),
        LabelledButton(ctrl::RefreshPrnuWbGain, "Refresh PRNU_WBGain", ctrl::RefreshPrnuWbGainLabel,
                       "Execute"),
    };
}

std::vector<PageRow> SkewRows() {
    return {
        Group("Color Skew Correction", 0, ctrl::ColorSkewCorrectionGroup),
        Combo(ctrl::CscEnable, "CSC Enable", Indexed({"Off", "On"}), 79, ctrl::CscEnableLabel),
        Combo(ctrl::CscDirection, "CSC Direction", Indexed({"Blue", "Red"}), 80,
              ctrl::CscDirectionLabel),
        EditSpin(ctrl::CscLeftSkew, ctrl::CscLeftSkewSpin, "CSC Left Skew", 81,
                 ctrl::CscLeftSkewLabel),
        EditSpin(ctrl::CscRightSkew, ctrl::CscRightSkewSpin, "CSC Right Skew", 82,
                 ctrl::CscRightSkewLabel),
        Group("Spatial Correction", 1, ctrl::SpatialCorrectionGroup),
        Combo(ctrl::ScEnable, "SC Enable", Indexed({"Off", "On"}), 83, ctrl::ScEnableLabel),
        Combo(ctrl::ScDirection, "SC Direction", Indexed({"Red", "Blue"}), 84,
              ctrl::ScDirectionLabel),
        EditSpin(ctrl::ScParameter, ctrl::ScParameterSpin, "SC Parameter", 85,
                 ctrl::ScParameterLabel),
    };
}

// Coefficient k (row k / 3, column k % 3) takes the IDs of CCM_A11 plus k steps and is bound to
// command 95 + k.
std::vector<PageRow> ColorMatrixRows() {
    static constexpr std::array<const char*, ctrl::CcmCoefficients> kCaptions = {
        "CCM_A11", "CCM_A12", "CCM_A13", "CCM_A21", "CCM_A22",
        "CCM_A23", "CCM_A31", "CCM_A32", "CCM_A33"};
    std::vector<PageRow> rows = {
        Group("Color Transformation Control", 1, ctrl::ColorTransformationControlGroup),
        Combo(ctrl::CcmEnable, "CCM Enable", Indexed({"Off", "On"}), 93, ctrl::CcmEnableLabel),
        Combo(ctrl::CcmSelector, "CCM Selector",
              Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), 94, ctrl::CcmSelectorLabel),
    };
    for (int k = 0; k < ctrl::CcmCoefficients; ++k) {
        const unsigned flags = k % 3 == 0 ? 0u : unsigned{kSameLine};
        const int step = ctrl::CcmCoefficientStep * k;
        rows.push_back(EditSpin(ctrl::CcmA11 + step, ctrl::CcmA11Spin + step, kCaptions[k], 95 + k,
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
