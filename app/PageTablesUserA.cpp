// Page "User A": line trigger, Camera Link output, image format and acquisition timing.
// Two columns read as a 2 x 2 grid in row order: line trigger and image format on the left,
// Camera Link and the wide acquisition lines (tick count, microseconds and hertz side by side)
// on the right. A third column would push the page past the window's width.

#include "app/PageRows.h"
#include "app/PageTable.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> LineTriggerRows() {
    return {
        Group("Line Trigger Control", 0),
        Combo(1688, "Line Trigger Mode", Indexed({"Off", "On"}), 48),
        Combo(1689, "Line Trigger Source", {{"CC1", 1}, {"CC2", 2}, {"CC3", 3}, {"CC4", 4}}, 49),
        Combo(1690, "Line Trigger Activation",
              Indexed({"RisingEdge", "FallingEdge", "LevelHigh", "LevelLow"}), 50),
        Combo(1691, "Line Trigger Divider", Indexed({"1", "2", "3", "4", "5", "6", "7", "8"}), 51,
              1830),
        EditSpin(1819, 1820, "Line Trigger Pre Divider", 52, 1818, kStartOff),
        Combo(1822, "Line Trigger Multiplier",
              {{"Multiplier_1", 1},
               {"Multiplier_2", 2},
               {"Multiplier_4", 4},
               {"Multiplier_8", 8},
               {"Multiplier_16", 16},
               {"Multiplier_32", 32}},
              53, 1821, kStartOff),
        EditSpin(1824, 1825, "Line Trigger Post Divider", 54, 1823, kStartOff),
    };
}

// The lists of 1719 and 1721 are those of the monochrome 8k cameras; the model configuration
// replaces them.
std::vector<PageRow> CameraLinkRows() {
    return {
        Group("Camera Link", 1),
        Combo(1719, "Cl Configuration", {{"Base", 0}, {"Full", 2}, {"EightyBit", 3}}, 114),
        Combo(1720, "Camera Link Clk Frequency",
              {{"40MHz", 40},
               {"50MHz", 50},
               {"60Mhz", 60},
               {"65MHz", 65},
               {"70MHz", 70},
               {"80MHz", 80},
               {"85MHz", 85}},
              115),
        Combo(
            1721, "Device Tap Geometry",
            {{"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X8", 8}, {"Geometry_1X10", 10}},
            116),
        Combo(1722, "Cl FVAL", Indexed({"Low Level", "FolllowLVAL"}), 117, 1906),
        Combo(1723, "Cl DVAL", Indexed({"Low Level", "FolllowLVAL"}), 118, 1907),
    };
}

std::vector<PageRow> ImageFormatRows() {
    return {
        Group("Image Format Control", 0),
        Combo(1692, "Binning Horizontal", {{"1 * 1binning", 1}, {"2 * 1binning", 2}}, 18, 1801),
        Combo(1693, "Binning Horizontal Mode", Indexed({"Sum", "Average"}), 19, 1802),
        EditSpin(1694, 1695, "Offset X", 21),
        EditSpin(1696, 1697, "Width", 22),
        EditSpin(1811, 1812, "Height", 23, 0, kReadOnly),
        Combo(1698, "Pixel Format",
              {{"Mono8", 0x01080001}, {"Mono10P", 0x010A0046}, {"Mono12P", 0x010C0047}}, 24),
        Text(1813, "Pixel Size A"),
        Combo(1699, "Reverse X", Indexed({"False", "True"}), 25),
        Combo(1827, "Field Count", {{"single field", 1}, {"two-light field imaging", 2}}, 26, 1826,
              kStartOff),
        LabelledButton(1829, "Field Rset", 1828, "Execute", kStartOff),
        Combo(1700, "Test Pattern",
              {{"Off", 0},
               {"Black", 1},
               {"White", 2},
               {"GreyHorizontalRamp", 3},
               {"GreyHorizontalRampMoving", 5}},
              28),
    };
}

// The tick counts sit with their microsecond (and hertz) fields on one line; each "Read" button
// ends the line of the values it fetches.
std::vector<PageRow> AcquisitionRows() {
    return {
        Group("Acquisition Control", 1),
        EditSpin(1701, 1702, "Internal Line Rate", 34),
        Edit(1912, kSameLine),
        Text(1762, nullptr, 0, kSameLine),
        Text(1764, "Linetime MIN"),
        Text(1765, "Linetime MAX", 0, kSameLine),
        Button(1768, "Read", kSameLine),
        Text(1770, "Measured Line Rate"),
        Button(1773, "Read", kSameLine),
        Text(1771, "Measured Ext Trigger Rate", 1902),
        Combo(1703, "Exposure Mode", Indexed({"TriggerWidth", "Timed"}), 29),
        EditSpin(1704, 1094, "Exposure Time", 30),
        Edit(1913, kSameLine),
        Text(1766, "Exposure Time Min"),
        Text(1767, "Exposure Time Max", 0, kSameLine),
        Button(1769, "Read", kSameLine),
        Text(1772, "Measured Exposure Time"),
        Button(1774, "Read", kSameLine),
    };
}

}  // namespace

PageDef UserAPage() {
    PageDef page{111, "User A", false, LineTriggerRows()};
    Append(page.rows, CameraLinkRows());
    Append(page.rows, ImageFormatRows());
    Append(page.rows, AcquisitionRows());
    return page;
}

}  // namespace cam
