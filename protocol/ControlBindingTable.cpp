#include "protocol/ControlBindingTable.h"

#include <strings.h>

#include <cstdio>

namespace cam {

namespace {

// ctrlId, cmdId, kind, boundsMode, factoryFlag, min, max, value, committed, masterFile, caption,
// page
const std::array<ControlBinding, ControlBindingTable::kRows> kDefaultRows = {
    {{1724, 11, 4, 0, 1, 0, 0, 0, 0, 0, "Device Temperature Selector", 114},
     {1725, 13, 4, 0, 1, 0, 0, 0, 0, 0, "Device Voltage Selector", 114},
     {1692, 18, 4, 0, 1, 0, 0, 0, 0, 1, "Binning Horizontal", 111},
     {1693, 19, 4, 0, 1, 0, 0, 0, 0, 1, "Binning Horizontal Mode", 111},
     {1694, 21, 6, 0, 1, 0, 8128, 0, 0, 1, "Offset X", 111},
     {1696, 22, 6, 0, 1, 64, 8192, 8192, 0, 1, "Width", 111},
     {1811, 23, 6, 0, 1, 1, 1, 1, 0, 0, "Height", 111},
     {1698, 24, 4, 0, 1, 0, 0, 0, 0, 1, "Pixel Format", 111},
     {1699, 25, 4, 0, 1, 0, 0, 0, 0, 1, "Reverse X", 111},
     {1827, 26, 4, 0, 1, 0, 0, 0, 0, 1, "Field Count", 111},
     {1700, 28, 4, 0, 1, 0, 0, 0, 0, 1, "Test Pattern", 111},
     {1703, 29, 4, 0, 1, 0, 0, 0, 0, 1, "Exposure Mode", 111},
     {1704, 30, 6, 0, 1, 0, 2147483647, 4000, 0, 1, "Exposure Time", 111},
     {1701, 34, 6, 0, 1, 0, 2147483647, 8000, 0, 1, "Internal Line Rate", 111},
     {1688, 48, 4, 0, 1, 0, 0, 0, 0, 1, "Line Trigger Mode", 111},
     {1689, 49, 4, 0, 1, 0, 0, 0, 0, 1, "Line Trigger Source", 111},
     {1690, 50, 4, 0, 1, 0, 0, 0, 0, 1, "Line Trigger Activation", 111},
     {1691, 51, 4, 0, 1, 0, 0, 0, 0, 1, "Line Trigger Divider", 111},
     {1819, 52, 6, 0, 1, 0, 39, 0, 0, 1, "Line Trigger Pre Divider", 111},
     {1822, 53, 4, 0, 1, 0, 0, 0, 0, 1, "Line Trigger Multiplier", 111},
     {1824, 54, 6, 0, 1, 1, 40, 1, 0, 1, "Line Trigger Post Divider", 111},
     {1705, 55, 4, 0, 1, 0, 0, 0, 0, 1, "Black Level Mode", 112},
     {1706, 56, 6, 0, 1, -4095, 4095, 0, 0, 1, "Black Level", 112},
     {1708, 57, 6, 0, 1, 25, 4093, 256, 0, 1, "Digital Gain", 112},
     {1710, 58, 4, 0, 1, 0, 0, 0, 0, 1, "Digital Shift", 112},
     {1711, 59, 4, 0, 1, 0, 0, 0, 0, 1, "Gamma Enable", 112},
     {1712, 60, 6, 0, 1, 10, 700, 100, 0, 1, "Gamma", 112},
     {1714, 61, 4, 0, 1, 0, 0, 0, 0, 1, "TDI Stage", 112},
     {1715, 62, 4, 0, 1, 0, 0, 0, 0, 1, "TDI Mode", 112},
     {1716, 63, 6, 0, 1, 0, 40960, 0, 0, 1, "TDI Parameter", 112},
     {1718, 64, 4, 0, 1, 0, 0, 0, 0, 1, "TDI Row Direction", 112},
     {1814, 65, 6, 0, 1, 25, 1024, 256, 0, 1, "Field 1 Gain", 112},
     {1816, 66, 6, 0, 1, 25, 1024, 256, 0, 1, "Field 2 Gain", 112},
     {1731, 67, 4, 0, 1, 0, 0, 0, 0, 1, "FFC Enable", 112},
     {1732, 68, 4, 0, 1, 0, 0, 0, 0, 1, "FFC Sample Frames", 112},
     {1733, 69, 4, 0, 1, 0, 0, 0, 0, 1, "FFC User Set Selector", 112},
     {1910, 71, 4, 0, 1, 0, 0, 0, 0, 1, "AWB Link", 112},
     {1734, 72, 6, 0, 1, 0, 8192, 0, 0, 1, "FFC Cal Area Start X", 112},
     {1736, 73, 6, 0, 1, 16, 8182, 8192, 0, 1, "FFC Cal Area Width", 112},
     {1738, 74, 4, 0, 1, 0, 0, 0, 0, 1, "FFC Cal Algorithm", 112},
     {1739, 75, 4, 0, 1, 0, 0, 0, 0, 1, "FFC Cal Target Mode", 112},
     {1740, 76, 6, 0, 1, 0, 4000, 3200, 0, 1, "FFC Cal Target Value", 112},
     {1833, 79, 4, 0, 1, 0, 0, 0, 0, 1, "CSC Enable", 113},
     {1835, 80, 4, 0, 1, 0, 0, 0, 0, 1, "CSC Direction", 113},
     {1837, 81, 6, 0, 1, 0, 1280, 0, 0, 1, "CSC Left Skew", 113},
     {1840, 82, 6, 0, 1, 0, 1280, 0, 0, 1, "CSC Right Skew", 113},
     {1844, 83, 4, 0, 1, 0, 0, 0, 0, 1, "SC Enable", 113},
     {1846, 84, 4, 0, 1, 0, 0, 0, 0, 1, "SC Direction", 113},
     {1848, 85, 6, 0, 1, 0, 12288, 4096, 0, 1, "SC Parameter", 113},
     {1851, 86, 4, 0, 1, 0, 0, 0, 0, 1, "WB Calib Mode", 113},
     {1854, 87, 6, 0, 1, 0, 65525, 1024, 0, 1, "WB Red Gain", 113},
     {1857, 88, 6, 0, 1, 0, 65525, 1024, 0, 1, "WB Blue Gain", 113},
     {1860, 89, 6, 0, 1, 102, 4096, 1024, 0, 1, "WB Green Gain", 113},
     {1863, 90, 6, 0, 1, 0, 8192, 0, 0, 1, "WB Calib AOI Start X", 113},
     {1866, 91, 6, 0, 1, 8, 8192, 8192, 0, 1, "WB Calib AOI Width", 113},
     {1872, 93, 4, 0, 1, 0, 0, 0, 0, 1, "CCM Enable", 113},
     {1874, 94, 4, 0, 1, 0, 0, 0, 0, 1, "CCM Selector", 113},
     {1876, 95, 6, 0, 1, -11262, 10750, 1024, 0, 1, "CCM_A11", 113},
     {1879, 96, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A12", 113},
     {1882, 97, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A13", 113},
     {1885, 98, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A21", 113},
     {1888, 99, 6, 0, 1, -11262, 10750, 1024, 0, 1, "CCM_A22", 113},
     {1891, 100, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A23", 113},
     {1894, 101, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A31", 113},
     {1897, 102, 6, 0, 1, -11262, 10750, 0, 0, 1, "CCM_A32", 113},
     {1900, 103, 6, 0, 1, -11262, 10750, 1024, 0, 1, "CCM_A33", 113},
     {1742, 104, 4, 0, 1, 0, 0, 0, 0, 1, "LUT Enable", 112},
     {1743, 105, 4, 0, 1, 0, 0, 0, 0, 1, "LUT Selector", 112},
     {1744, 108, 6, 0, 1, 0, 4095, 0, 0, 0, "LUT Index", 112},
     {1746, 109, 6, 0, 1, 0, 4095, 0, 0, 0, "LUT Value", 112},
     {1753, 113, 4, 0, 1, 0, 0, 0, 0, 1, "User Set Default Selector", 114},
     {1719, 114, 4, 0, 1, 0, 0, 0, 0, 1, "Cl Configuration", 111},
     {1720, 115, 4, 0, 1, 0, 0, 0, 0, 1, "Camera Link Clk Frequency", 111},
     {1721, 116, 4, 0, 1, 0, 0, 0, 0, 1, "Device Tap Geometry", 111},
     {1722, 117, 4, 0, 1, 0, 0, 0, 0, 1, "Cl FVAL", 111},
     {1723, 118, 4, 0, 1, 0, 0, 0, 0, 1, "Cl DVAL", 111},
     {1748, 119, 4, 0, 1, 0, 0, 0, 0, 1, "Baud Rate", 114},
     {1793, 120, 6, 0, 1, 0, 0, 0, 0, 0, "Data Size", 117},
     {1795, 121, 6, 0, 1, 0, 0, 0, 0, 0, "Parity", 117},
     {1797, 122, 6, 0, 1, 0, 0, 0, 0, 0, "Stop Bits", 117},
     {1911, 123, 4, 0, 1, 0, 0, 0, 0, 1, "EEN Output", 114}}};

template <typename Pred>
int CountRows(const std::array<ControlBinding, ControlBindingTable::kRows>& rows, Pred pred) {
    int n = 0;
    for (const auto& r : rows) n += pred(r) ? 1 : 0;
    return n;
}

}  // namespace

const std::array<ControlBinding, ControlBindingTable::kRows>& ControlBindingTable::DefaultRows() {
    return kDefaultRows;
}

ControlBindingTable::ControlBindingTable(const Host* host) : host_(host), rows_(kDefaultRows) {}

void ControlBindingTable::Report(const std::string& text) const {
    if (host_) host_->Message(text);
}

int ControlBindingTable::CtrlId2TblIndex(int ctrlId) const {
    for (int i = 0; i < kRows; ++i)
        if (rows_[i].ctrlId == ctrlId) return i;
    return -1;
}

int ControlBindingTable::IndexOrReport(int ctrlId, const char* operation) const {
    int i = CtrlId2TblIndex(ctrlId);
    if (i < 0) Report(std::string("Unexpected error occurred in ") + operation + "().");
    return i;
}

int ControlBindingTable::GetDataValue(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "GetDataValue");
    return i < 0 ? -1 : rows_[i].value;
}

int ControlBindingTable::GetCommittedValue(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "GetDataValue");
    return i < 0 ? -1 : rows_[i].committedValue;
}

bool ControlBindingTable::SetDataValue(int ctrlId, int value) {
    int i = IndexOrReport(ctrlId, "SetDataValue");
    if (i < 0) return false;
    rows_[i].value = value;
    return true;
}

int ControlBindingTable::ToCmdId(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "ToCmdId");
    return i < 0 ? -1 : rows_[i].cmdId;
}

int ControlBindingTable::ToCtrlId(int cmdId) const {
    int i = FindByCmdId(cmdId);
    if (i >= 0) return rows_[i].ctrlId;
    Report("Unexpected error occurred in ToCtrlId(): Command id is " + std::to_string(cmdId));
    return -1;
}

bool ControlBindingTable::GetDataRange(int ctrlId, int& minValue, int& maxValue) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    minValue = rows_[i].minValue;
    maxValue = rows_[i].maxValue;
    return true;
}

bool ControlBindingTable::SetDataRange(int ctrlId, int minValue, int maxValue) {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    rows_[i].minValue = minValue;
    rows_[i].maxValue = maxValue;
    return true;
}

bool ControlBindingTable::IsInDataRange(int ctrlId, int value) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    if (i < 0) return false;
    return rows_[i].minValue <= value && value <= rows_[i].maxValue;
}

int ControlBindingTable::GetBoundsMode(int ctrlId) const {
    int i = IndexOrReport(ctrlId, "CtrlId2TblIndex");
    return i < 0 ? -1 : rows_[i].boundsMode;
}

bool ControlBindingTable::SetMasterFileCommand(int cmdId, int flag) {
    if (static_cast<unsigned>(flag) > 1) Report("Invalid Parameter in SetMasterFileCommand().");
    int i = FindByCmdId(cmdId);
    if (i < 0) {
        Report("Unexpected error occurred in SetMasterFileCommand().");
        return false;
    }
    rows_[i].masterFile = flag;
    return true;
}

int ControlBindingTable::GetMasterFileCommand(int ctrlId) const {
    int i = CtrlId2TblIndex(ctrlId);
    return i < 0 ? 0 : rows_[i].masterFile;
}

bool ControlBindingTable::IsFactoryParam(int ctrlId) const {
    int i = CtrlId2TblIndex(ctrlId);
    if (i >= 0) return rows_[i].factoryFlag == 2;
    char text[160];
    std::snprintf(text, sizeof text,
                  "ERROR: IsFactoryParam(): Control id \"%d: 0x%x\" is not registered in database "
                  "table",
                  ctrlId, static_cast<unsigned>(ctrlId));
    Report(text);
    return false;
}

void ControlBindingTable::CommitDataValues() {
    for (auto& r : rows_) r.committedValue = r.value;
}

// The table's shape never changes, so the counts are the same for every instance; each is
// computed once.
int ControlBindingTable::CountBindings() const {
    static const int n = CountRows(kDefaultRows, [](const ControlBinding&) { return true; });
    return n;
}

int ControlBindingTable::CountOrdinaryBindings() const {
    static const int n =
        CountRows(kDefaultRows, [](const ControlBinding& r) { return r.factoryFlag == 1; });
    return n;
}

int ControlBindingTable::CountReadableBindings() const {
    static const int n =
        CountRows(kDefaultRows, [](const ControlBinding& r) { return r.kind != kKindNoReadBack; });
    return n;
}

int ControlBindingTable::CountReadableOrdinaryBindings() const {
    static const int n = CountRows(kDefaultRows, [](const ControlBinding& r) {
        return r.kind != kKindNoReadBack && r.factoryFlag == 1;
    });
    return n;
}

int ControlBindingTable::FindByCaption(const std::string& caption) const {
    for (int i = 0; i < kRows; ++i)
        if (strcasecmp(rows_[i].caption, caption.c_str()) == 0) return i;
    return -1;
}

int ControlBindingTable::FindByCmdId(int cmdId) const {
    for (int i = 0; i < kRows; ++i)
        if (rows_[i].cmdId == cmdId) return i;
    return -1;
}

}  // namespace cam
