// Page "User C": the colour camera's white balance, colour skew, spatial correction and colour
// matrix. Columns: white balance and colour skew on the left, spatial correction and the colour
// matrix (three coefficients per line, as the matrix is written) on the right.

#include <array>

#include "app/PageRows.h"
#include "app/PageTable.h"

namespace cam {

namespace {

using namespace pagerows;

std::vector<PageRow> WhiteBalanceRows() {
    return {
        Group("White Balance", 0, 1850),
        Combo(1851, "WB Calib Mode", {{"Manual", 0}, {"Once", 2}, {"Off", 3}}, 86, 1852),
        EditSpin(1854, 1855, "WB Red Gain", 87, 1853),
        EditSpin(1857, 1858, "WB Blue Gain", 88, 1856),
        EditSpin(1860, 1861, "WB Green Gain", 89, 1859),
        EditSpin(1863, 1864, "WB Calib AOI Start X", 90, 1862),
        EditSpin(1866, 1867, "WB Calib AOI Width", 91, 1865),
        LabelledButton(1869, "Refresh PRNU_WBGain", 1868, "Execute"),
    };
}

std::vector<PageRow> SkewRows() {
    return {
        Group("Color Skew Correction", 0, 1831),
        Combo(1833, "CSC Enable", Indexed({"Off", "On"}), 79, 1832),
        Combo(1835, "CSC Direction", Indexed({"Blue", "Red"}), 80, 1834),
        EditSpin(1837, 1838, "CSC Left Skew", 81, 1836),
        EditSpin(1840, 1841, "CSC Right Skew", 82, 1839),
        Group("Spatial Correction", 1, 1842),
        Combo(1844, "SC Enable", Indexed({"Off", "On"}), 83, 1843),
        Combo(1846, "SC Direction", Indexed({"Red", "Blue"}), 84, 1845),
        EditSpin(1848, 1849, "SC Parameter", 85, 1847),
    };
}

// Coefficient k (row k / 3, column k % 3) is edit 1876 + 3k with label 1875 + 3k and spin
// 1877 + 3k, bound to command 95 + k.
std::vector<PageRow> ColorMatrixRows() {
    static constexpr std::array<const char*, 9> kCaptions = {"CCM_A11", "CCM_A12", "CCM_A13",
                                                             "CCM_A21", "CCM_A22", "CCM_A23",
                                                             "CCM_A31", "CCM_A32", "CCM_A33"};
    std::vector<PageRow> rows = {
        Group("Color Transformation Control", 1, 1870),
        Combo(1872, "CCM Enable", Indexed({"Off", "On"}), 93, 1871),
        Combo(1874, "CCM Selector", Indexed({"Default", "UserSet1", "UserSet2", "UserSet3"}), 94,
              1873),
    };
    for (int k = 0; k < 9; ++k) {
        unsigned flags = k % 3 == 0 ? 0u : unsigned{kSameLine};
        rows.push_back(
            EditSpin(1876 + 3 * k, 1877 + 3 * k, kCaptions[k], 95 + k, 1875 + 3 * k, flags));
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
