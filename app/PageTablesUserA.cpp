// Page "User A": line trigger, Camera Link output, image format and acquisition timing.
// Two columns read as a 2 x 2 grid in row order: line trigger and image format on the left,
// Camera Link and the wide acquisition lines (tick count, microseconds and hertz side by side)
// on the right. A third column would push the page past the window's width.

#include "app/PageRows.h"
#include "app/PageTable.h"
#include "protocol/ControlIds.h"

namespace cam {

namespace {

using namespace pagerows;

// The Group row has to come first: the builder opens a new grid for it and puts the rows that
// follow there until the next Group row. None of these rows carries kSameLine, so each takes a
// grid line of its own, with the label in cell 0 and the control in cell 1.
std::vector<PageRow> LineTriggerRows() {
    // In an Indexed list the position is the value, so RisingEdge is 0 and LevelLow is 3;
    // inserting or reordering entries changes the value of those that move. The CC inputs carry
    // their own data because their values begin at 1: CC1 is item 0 but has value 1. For the pre
    // divider, multiplier and post divider, kStartOff disables the label together with the
    // control, and the arrows too where there are any.
    return {
        Group("Line Trigger Control", 0),
        Combo(ctrl::LineTriggerMode, "Line Trigger Mode", Indexed({"Off", "On"}),
              cmd::LineTriggerMode),
        Combo(ctrl::LineTriggerSource, "Line Trigger Source",
              {{"CC1", 1}, {"CC2", 2}, {"CC3", 3}, {"CC4", 4}}, cmd::LineTriggerSource),
        Combo(ctrl::LineTriggerActivation, "Line Trigger Activation",
              Indexed({"RisingEdge", "FallingEdge", "LevelHigh", "LevelLow"}),
              cmd::LineTriggerActivation),
        Combo(ctrl::LineTriggerDivider, "Line Trigger Divider",
              Indexed({"1", "2", "3", "4", "5", "6", "7", "8"}), cmd::LineTriggerDivider,
              ctrl::LineTriggerDividerLabel),
        EditSpin(ctrl::LineTriggerPreDivider, ctrl::LineTriggerPreDividerSpin,
                 "Line Trigger Pre Divider", cmd::LineTriggerPreDivider,
                 ctrl::LineTriggerPreDividerLabel, kStartOff),
        Combo(ctrl::LineTriggerMultiplier, "Line Trigger Multiplier",
              {{"Multiplier_1", 1},
               {"Multiplier_2", 2},
               {"Multiplier_4", 4},
               {"Multiplier_8", 8},
               {"Multiplier_16", 16},
               {"Multiplier_32", 32}},
              cmd::LineTriggerMultiplier, ctrl::LineTriggerMultiplierLabel, kStartOff),
        EditSpin(ctrl::LineTriggerPostDivider, ctrl::LineTriggerPostDividerSpin,
                 "Line Trigger Post Divider", cmd::LineTriggerPostDivider,
                 ctrl::LineTriggerPostDividerLabel, kStartOff),
    };
}

// The lists of "Cl Configuration" and "Device Tap Geometry" are those of the monochrome 8k
// cameras; the model configuration replaces them.
std::vector<PageRow> CameraLinkRows() {
    // Full is item 1 but has value 2, so this list cannot be an Indexed one. Base has data 0,
    // which means that the index is used, and that gives 0 only while Base stays the first entry.
    // The clock and tap lists hold non-zero data throughout, so their values do not depend on the
    // order.
    return {
        Group("Camera Link", 1),
        Combo(ctrl::ClConfiguration, "Cl Configuration",
              {{"Base", 0}, {"Full", 2}, {"EightyBit", 3}}, cmd::ClConfiguration),
        Combo(ctrl::CameraLinkClkFrequency, "Camera Link Clk Frequency",
              {{"40MHz", 40},
               {"50MHz", 50},
               {"60Mhz", 60},
               {"65MHz", 65},
               {"70MHz", 70},
               {"80MHz", 80},
               {"85MHz", 85}},
              cmd::CameraLinkClkFrequency),
        Combo(
            ctrl::DeviceTapGeometry, "Device Tap Geometry",
            {{"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X8", 8}, {"Geometry_1X10", 10}},
            cmd::DeviceTapGeometry),
        Combo(ctrl::ClFval, "Cl FVAL", Indexed({"Low Level", "FolllowLVAL"}), cmd::ClFval,
              ctrl::ClFvalLabel),
        Combo(ctrl::ClDval, "Cl DVAL", Indexed({"Low Level", "FolllowLVAL"}), cmd::ClDval,
              ctrl::ClDvalLabel),
    };
}

// Column 0 is used a second time, so this frame lands below the line trigger frame: the builder
// adds each group box at the bottom of its column.
std::vector<PageRow> ImageFormatRows() {
    // GreyHorizontalRampMoving is item 4 but has value 5, so the test pattern values are written
    // out as data. Off relies on being first, as its data 0 stands for its index. Height passes 0
    // as its label ID only to reach the flags argument.
    return {
        Group("Image Format Control", 0),
        Combo(ctrl::BinningHorizontal, "Binning Horizontal",
              {{"1 * 1binning", 1}, {"2 * 1binning", 2}}, cmd::BinningHorizontal,
              ctrl::BinningHorizontalLabel),
        Combo(ctrl::BinningHorizontalMode, "Binning Horizontal Mode", Indexed({"Sum", "Average"}),
              cmd::BinningHorizontalMode, ctrl::BinningHorizontalModeLabel),
        EditSpin(ctrl::OffsetX, ctrl::OffsetXSpin, "Offset X", cmd::OffsetX),
        EditSpin(ctrl::Width, ctrl::WidthSpin, "Width", cmd::Width),
        EditSpin(ctrl::Height, ctrl::HeightSpin, "Height", cmd::Height, 0, kReadOnly),
        Combo(ctrl::PixelFormat, "Pixel Format",
              {{"Mono8", 0x01080001}, {"Mono10P", 0x010A0046}, {"Mono12P", 0x010C0047}},
              cmd::PixelFormat),
        Text(ctrl::PixelSizeA, "Pixel Size A"),
        Combo(ctrl::ReverseX, "Reverse X", Indexed({"False", "True"}), cmd::ReverseX),
        Combo(ctrl::FieldCount, "Field Count",
              {{"single field", 1}, {"two-light field imaging", 2}}, cmd::FieldCount,
              ctrl::FieldCountLabel, kStartOff),
        LabelledButton(ctrl::FieldRset, "Field Rset", ctrl::FieldRsetLabel, "Execute", kStartOff),
        Combo(ctrl::TestPattern, "Test Pattern",
              {{"Off", 0},
               {"Black", 1},
               {"White", 2},
               {"GreyHorizontalRamp", 3},
               {"GreyHorizontalRampMoving", 5}},
              cmd::TestPattern),
    };
}

// The tick counts sit with their microsecond (and hertz) fields on one line; each "Read" button
// ends the line of the values it fetches.
std::vector<PageRow> AcquisitionRows() {
    // A kSameLine row joins whichever row stands before it, so these rows must keep their order.
    // On the Linetime line the MIN label and text take cells 0 and 1, the MAX label and text cells
    // 2 and 3, and Read cell 4. An edit and its arrows share one cell, so the microsecond field of
    // the line rate is in cell 2 and the hertz text, which has no label, in cell 3.
    return {
        Group("Acquisition Control", 1),
        EditSpin(ctrl::InternalLineRate, ctrl::InternalLineRateSpin, "Internal Line Rate",
                 cmd::InternalLineRate),
        Edit(ctrl::InternalLineRateMicros, kSameLine),
        Text(ctrl::InternalLineRateHz, nullptr, 0, kSameLine),
        Text(ctrl::LinetimeMin, "Linetime MIN"),
        Text(ctrl::LinetimeMax, "Linetime MAX", 0, kSameLine),
        Button(ctrl::LinetimeMinMaxRead, "Read", kSameLine),
        Text(ctrl::MeasuredLineRate, "Measured Line Rate"),
        Button(ctrl::MeasuredLineRateRead, "Read", kSameLine),
        Text(ctrl::MeasuredExtTriggerRate, "Measured Ext Trigger Rate",
             ctrl::MeasuredExtTriggerRateLabel),
        Combo(ctrl::ExposureMode, "Exposure Mode", Indexed({"TriggerWidth", "Timed"}),
              cmd::ExposureMode),
        EditSpin(ctrl::ExposureTime, ctrl::ExposureTimeSpin, "Exposure Time", cmd::ExposureTime),
        Edit(ctrl::ExposureTimeMicros, kSameLine),
        Text(ctrl::ExposureTimeMin, "Exposure Time Min"),
        Text(ctrl::ExposureTimeMax, "Exposure Time Max", 0, kSameLine),
        Button(ctrl::ExposureTimeMinMaxRead, "Read", kSameLine),
        Text(ctrl::MeasuredExposureTime, "Measured Exposure Time"),
        Button(ctrl::MeasuredExposureTimeRead, "Read", kSameLine),
    };
}

}  // namespace

// The rows keep bare pointers to their captions and item texts, and the page list lives for the
// rest of the run, so these texts must be string literals or live as long.
PageDef UserAPage() {
    PageDef page{111, "User A", false, LineTriggerRows()};
    // Each appended block must begin with its own Group row; without it, its rows would continue
    // in the frame of the block before.
    Append(page.rows, CameraLinkRows());
    Append(page.rows, ImageFormatRows());
    Append(page.rows, AcquisitionRows());
    return page;
}

}  // namespace cam
