// Page "User B": flat-field correction, LUT, black level, gain and gamma, and TDI.
// Columns: flat-field correction on the left, LUT and analog control in the middle, TDI with the
// field gains on the right. The page's empty group box has no row.

#include "app/PageRows.h"
#include "app/PageTable.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> FlatFieldRows() {
    return {
        Group("Flat Field Correction", 0),
        Combo(1731, "FFC Enable", Indexed({"Off", "On"}), 67),
        Combo(1732, "FFC Sample Frames", {{"1024", 1024}, {"2048", 2048}}, 68, 1908),
        Combo(1733, "FFC User Set Selector",
              Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), 69),
        Button(1754, "Load", kSameLine),
        Combo(1910, "AWB Link", Indexed({"False", "True"}), 71, 1909),
        EditSpin(1734, 1735, "FFC Cal Area Start X", 72),
        EditSpin(1736, 1737, "FFC Cal Area Width", 73),
        Combo(1738, "FFC Cal Algorithm",
              {{"Off", 1},
               {"1*3 Filter", 2},
               {"1*5 Filter", 3},
               {"1*7 Filter", 4},
               {"1*9 Filter", 5}},
              74, 1905),
        Combo(1739, "FFC Cal Target Mode", Indexed({"MAX", "Average", "Target"}), 75),
        EditSpin(1740, 1741, "FFC Cal Target Value", 76),
        Button(1755, "FFC Cal FPN"),
        Button(1756, "FFC Cal PRNU", kSameLine),
    };
}

// "LUT Selector" starts with the list of the monochrome cameras; colour cameras get theirs from
// the model configuration.
std::vector<PageRow> LutRows() {
    return {
        Group("LUT Control", 1),
        Combo(1742, "LUT Enable", Indexed({"Off", "On"}), 104),
        Combo(1743, "LUT Selector", Indexed({"User"}), 105),
        Button(1760, "Save", kSameLine),
        Button(1759, "Load", kSameLine),
        EditSpin(1744, 1745, "LUT Index", 108),
        EditSpin(1746, 1747, "LUT Value", 109),
        Button(1132, "Open LUT Table"),
    };
}

std::vector<PageRow> AnalogRows() {
    return {
        Group("Analog Control", 1),
        Combo(1705, "Black Level Mode", Indexed({"Normal", "DeBackGround"}), 55),
        EditSpin(1706, 1707, "Black Level", 56),
        EditSpin(1708, 1709, "Digital Gain", 57),
        Combo(1710, "Digital Shift", Indexed({"x1", "x2", "x4", "x8", "x16"}), 58),
        Combo(1711, "Gamma Enable", Indexed({"Off", "On"}), 59),
        EditSpin(1712, 1713, "Gamma", 60),
    };
}

// The field gains belong to two-field TDI imaging; they are enabled only where the TDI group is.
std::vector<PageRow> TdiRows() {
    return {
        Group("TDI Control", 2, 1803),
        Combo(1714, "TDI Stage", Indexed({"1-Stage", "2-Stage"}), 61, 1804),
        Combo(1715, "TDI Mode", Indexed({"Sum", "Aver"}), 62, 1805),
        EditSpin(1716, 1717, "TDI Parameter", 63, 1806),
        Combo(1718, "TDI Row Direction", Indexed({"Reverse", "Forward"}), 64, 1807),
        EditSpin(1814, 1815, "Field 1 Gain", 65, 1808),
        EditSpin(1816, 1817, "Field 2 Gain", 66, 1809),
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
