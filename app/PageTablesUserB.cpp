// Page "User B": flat-field correction, LUT, black level, gain and gamma, and TDI.
// Columns: flat-field correction on the left, LUT and analog control in the middle, TDI with the
// field gains on the right. The page's empty group box has no row.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

// The texts and buttons of this group are told apart by their row kind alone: combos and edits
// name a command, while the Button rows are unbound and are reached only through their control
// IDs.
std::vector<PageRow> FlatFieldRows() {
    // FFC Cal Algorithm needs explicit data because Off has value 1 here, not 0; an Indexed list
    // would make each entry one too low. Load follows its selector in cell 2, after the label and
    // the list. FFC Cal FPN has no label, so it starts its line in cell 0 and FFC Cal PRNU follows
    // in cell 1.
    return {
        Group("Flat Field Correction", 0),
        Combo(ctrl::FfcEnable, "FFC Enable", Indexed({"Off", "On"}), cmd::FfcEnable),
        Combo(ctrl::FfcSampleFrames, "FFC Sample Frames", {{"1024", 1024}, {"2048", 2048}},
              cmd::FfcSampleFrames, ctrl::FfcSampleFramesLabel),
        Combo(ctrl::FfcUserSetSelector, "FFC User Set Selector",
              Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), cmd::FfcUserSetSelector),
        Button(ctrl::FfcUserSetLoad, "Load", kSameLine),
        Combo(ctrl::AwbLink, "AWB Link", Indexed({"False", "True"}), cmd::AwbLink,
              ctrl::AwbLinkLabel),
        EditSpin(ctrl::FfcCalAreaStartX, ctrl::FfcCalAreaStartXSpin, "FFC Cal Area Start X",
                 cmd::FfcCalAreaStartX),
        EditSpin(ctrl::FfcCalAreaWidth, ctrl::FfcCalAreaWidthSpin, "FFC Cal Area Width",
                 cmd::FfcCalAreaWidth),
        Combo(ctrl::FfcCalAlgorithm, "FFC Cal Algorithm",
              {{"Off", 1},
               {"1*3 Filter", 2},
               {"1*5 Filter", 3},
               {"1*7 Filter", 4},
               {"1*9 Filter", 5}},
              cmd::FfcCalAlgorithm, ctrl::FfcCalAlgorithmLabel),
        Combo(ctrl::FfcCalTargetMode, "FFC Cal Target Mode", Indexed({"MAX", "Average", "Target"}),
              cmd::FfcCalTargetMode),
        EditSpin(ctrl::FfcCalTargetValue, ctrl::FfcCalTargetValueSpin, "FFC Cal Target Value",
                 cmd::FfcCalTargetValue),
        Button(ctrl::FfcCalFpn, "FFC Cal FPN"),
        Button(ctrl::FfcCalPrnu, "FFC Cal PRNU", kSameLine),
    };
}

// "LUT Selector" starts with the list of the monochrome cameras; colour cameras get theirs from
// the model configuration.
std::vector<PageRow> LutRows() {
    // Save and Load both continue the selector's line, in cells 2 and 3, so no row without
    // kSameLine may come between them and the selector.
    return {
        Group("LUT Control", 1),
        Combo(ctrl::LutEnable, "LUT Enable", Indexed({"Off", "On"}), cmd::LutEnable),
        Combo(ctrl::LutSelector, "LUT Selector", Indexed({"User"}), cmd::LutSelector),
        Button(ctrl::LutSave, "Save", kSameLine),
        Button(ctrl::LutLoad, "Load", kSameLine),
        EditSpin(ctrl::LutIndex, ctrl::LutIndexSpin, "LUT Index", cmd::LutIndex),
        EditSpin(ctrl::LutValue, ctrl::LutValueSpin, "LUT Value", cmd::LutValue),
        Button(ctrl::OpenLutTable, "Open LUT Table"),
    };
}

// This group shares column 1 with the LUT group and stands below it because its rows are appended
// later.
std::vector<PageRow> AnalogRows() {
    // The index of a Digital Shift entry is the power of two that its caption shows: x1 is 0, x8
    // is 3 and x16 is 4. A new factor therefore has to go at its place in the sequence.
    return {
        Group("Analog Control", 1),
        Combo(ctrl::BlackLevelMode, "Black Level Mode", Indexed({"Normal", "DeBackGround"}),
              cmd::BlackLevelMode),
        EditSpin(ctrl::BlackLevel, ctrl::BlackLevelSpin, "Black Level", cmd::BlackLevel),
        EditSpin(ctrl::DigitalGain, ctrl::DigitalGainSpin, "Digital Gain", cmd::DigitalGain),
        Combo(ctrl::DigitalShift, "Digital Shift", Indexed({"x1", "x2", "x4", "x8", "x16"}),
              cmd::DigitalShift),
        Combo(ctrl::GammaEnable, "Gamma Enable", Indexed({"Off", "On"}), cmd::GammaEnable),
        EditSpin(ctrl::Gamma, ctrl::GammaSpin, "Gamma", cmd::Gamma),
    };
}

// The field gains belong to two-field TDI imaging; they are enabled only where the TDI group is.
std::vector<PageRow> TdiRows() {
    // This is the one group on the page with a control ID, so its box can be found in the
    // registry. The builder's grid makes the row widgets children of the box, and Qt disables
    // children along with their parent, so switching the box off covers the whole group.
    return {
        Group("TDI Control", 2, ctrl::TdiControlGroup),
        Combo(ctrl::TdiStage, "TDI Stage", Indexed({"1-Stage", "2-Stage"}), cmd::TdiStage,
              ctrl::TdiStageLabel),
        Combo(ctrl::TdiMode, "TDI Mode", Indexed({"Sum", "Aver"}), cmd::TdiMode,
              ctrl::TdiModeLabel),
        EditSpin(ctrl::TdiParameter, ctrl::TdiParameterSpin, "TDI Parameter", cmd::TdiParameter,
                 ctrl::TdiParameterLabel),
        Combo(ctrl::TdiRowDirection, "TDI Row Direction", Indexed({"Reverse", "Forward"}),
              cmd::TdiRowDirection, ctrl::TdiRowDirectionLabel),
        EditSpin(ctrl::Field1Gain, ctrl::Field1GainSpin, "Field 1 Gain", cmd::Field1Gain,
                 ctrl::Field1GainLabel),
        EditSpin(ctrl::Field2Gain, ctrl::Field2GainSpin, "Field 2 Gain", cmd::Field2Gain,
                 ctrl::Field2GainLabel),
    };
}

}  // namespace

// The order of the blocks matters only within a column: LUT and analog control share column 1,
// while flat field and TDI each have a column to themselves.
PageDef UserBPage() {
    // The first block initialises the row list directly; Append then moves the rows of the others
    // onto its end.
    PageDef page{112, "User B", false, FlatFieldRows()};
    Append(page.rows, LutRows());
    Append(page.rows, AnalogRows());
    Append(page.rows, TdiRows());
    return page;
}

}  // namespace cam
