// Page "User B": flat-field correction, LUT, black level, gain and gamma, and TDI.
// Columns: flat-field correction on the left, LUT and analog control in the middle, TDI with the
// field gains on the right. The page's empty group box has no row.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> FlatFieldRows() {
    return {
        Group("Flat Field Correction", 0),
        Combo(ctrl::FfcEnable, "FFC Enable", Indexed({"Off", "On"}), 67),
        Combo(ctrl::FfcSampleFrames, "FFC Sample Frames", {{"1024", 1024}, {"2048", 2048}}, 68,
              ctrl::FfcSampleFramesLabel),
        Combo(ctrl::FfcUserSetSelector, "FFC User Set Selector",
              Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), 69),
        Button(ctrl::FfcUserSetLoad, "Load", kSameLine),
        Combo(ctrl::AwbLink, "AWB Link", Indexed({"False", "True"}), 71, ctrl::AwbLinkLabel),
        EditSpin(ctrl::FfcCalAreaStartX, ctrl::FfcCalAreaStartXSpin, "FFC Cal Area Start X", 72),
        EditSpin(ctrl::FfcCalAreaWidth, ctrl::FfcCalAreaWidthSpin, "FFC Cal Area Width", 73),
        Combo(ctrl::FfcCalAlgorithm, "FFC Cal Algorithm",
              {{"Off", 1},
               {"1*3 Filter", 2},
               {"1*5 Filter", 3},
               {"1*7 Filter", 4},
               {"1*9 Filter", 5}},
              74, ctrl::FfcCalAlgorithmLabel),
        Combo(ctrl::FfcCalTargetMode, "FFC Cal Target Mode", Indexed({"MAX", "Average", "Target"}),
              75),
        EditSpin(ctrl::FfcCalTargetValue, ctrl::FfcCalTargetValueSpin, "FFC Cal Target Value", 76),
        Button(ctrl::FfcCalFpn, "FFC Cal FPN"),
        Button(ctrl::FfcCalPrnu, "FFC Cal PRNU", kSameLine),
    };
}

// "LUT Selector" starts with the list of the monochrome cameras; colour cameras get theirs from
// the model configuration.
std::vector<PageRow> LutRows() {
    return {
        Group("LUT Control", 1),
        Combo(ctrl::LutEnable, "LUT Enable", Indexed({"Off", "On"}), 104),
        Combo(ctrl::LutSelector, "LUT Selector", Indexed({"User"}), 105),
        Button(ctrl::LutSave, "Save", kSameLine),
        Button(ctrl::LutLoad, "Load", kSameLine),
        EditSpin(ctrl::LutIndex, ctrl::LutIndexSpin, "LUT Index", 108),
        EditSpin(ctrl::LutValue, ctrl::LutValueSpin, "LUT Value", 109),
        Button(ctrl::OpenLutTable, "Open LUT Table"),
    };
}

std::vector<PageRow> AnalogRows() {
    return {
        Group("Analog Control", 1),
        Combo(ctrl::BlackLevelMode, "Black Level Mode", Indexed({"Normal", "DeBackGround"}), 55),
        EditSpin(ctrl::BlackLevel, ctrl::BlackLevelSpin, "Black Level", 56),
        EditSpin(ctrl::DigitalGain, ctrl::DigitalGainSpin, "Digital Gain", 57),
        Combo(ctrl::DigitalShift, "Digital Shift", Indexed({"x1", "x2", "x4", "x8", "x16"}), 58),
        Combo(ctrl::GammaEnable, "Gamma Enable", Indexed({"Off", "On"}), 59),
        EditSpin(ctrl::Gamma, ctrl::GammaSpin, "Gamma", 60),
    };
}

// The field gains belong to two-field TDI imaging; they are enabled only where the TDI group is.
std::vector<PageRow> TdiRows() {
    return {
        Group("TDI Control", 2, ctrl::TdiControlGroup),
        Combo(ctrl::TdiStage, "TDI Stage", Indexed({"1-Stage", "2-Stage"}), 61,
              ctrl::TdiStageLabel),
        Combo(ctrl::TdiMode, "TDI Mode", Indexed({"Sum", "Aver"}), 62, ctrl::TdiModeLabel),
        EditSpin(ctrl::TdiParameter, ctrl::TdiParameterSpin, "TDI Parameter", 63,
                 ctrl::TdiParameterLabel),
        Combo(ctrl::TdiRowDirection, "TDI Row Direction", Indexed({"Reverse", "Forward"}), 64,
              ctrl::TdiRowDirectionLabel),
        EditSpin(ctrl::Field1Gain, ctrl::Field1GainSpin, "Field 1 Gain", 65, ctrl::Field1GainLabel),
        EditSpin(ctrl::Field2Gain, ctrl::Field2GainSpin, "Field 2 Gain", 66, ctrl::Field2GainLabel),
    };
}

}  // namespace

PageDef UserBPage() {
    PageDef page{112, "User B", false, FlatFieldRows()};
    Append(page.rows, LutRows());
    Append(page.rows, AnalogRows());
    Append(page.rows, TdiRows());
    return page;
}

}  // namespace cam
