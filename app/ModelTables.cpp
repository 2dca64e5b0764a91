#include "app/ModelTables.h"

#include <algorithm>
#include <limits>

namespace cam {

namespace {

constexpr bool on = true;
constexpr bool off = false;

// A single control as a range of one.
constexpr EnableRange One(int id, bool m8, bool c8, bool m16) {
    return {id, id, m8, c8, m16};
}

bool ForFamily(bool mono8k, bool color8k, bool mono16k, CameraFamily family) {
    switch (family) {
        case CameraFamily::Mono8K:
            return mono8k;
        case CameraFamily::Color8K:
            return color8k;
        case CameraFamily::Mono16K:
            return mono16k;
        default:
            return false;
    }
}

// The combo lists, one per family that differs.
const std::vector<ComboItem> kPixelFormatMono = {
    {"Mono8", 0x01080001}, {"Mono10P", 0x010A0046}, {"Mono12P", 0x010C0047}};
const std::vector<ComboItem> kPixelFormatColor = {{"Mono8", 0x01080001}, {"RGB8", 0x02180014}};
const std::vector<ComboItem> kTestPatternMono = {{"Off", 0},
                                                 {"Black", 1},
                                                 {"White", 2},
                                                 {"GreyHorizontalRamp", 3},
                                                 {"GreyHorizontalRampMoving", 5}};
const std::vector<ComboItem> kLutSelectorMono = {{"User", 0}};
const std::vector<ComboItem> kLutSelectorColor = {{"Green", 0}, {"Blue", 0}, {"Red", 0}};
const std::vector<ComboItem> kClConfigMono8K = {{"Base", 0}, {"Full", 2}, {"EightyBit", 3}};
const std::vector<ComboItem> kClConfigOther = {{"Base", 0}, {"EightyBit", 3}};
const std::vector<ComboItem> kTapGeometryMono = {
    {"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X8", 8}, {"Geometry_1X10", 10}};
const std::vector<ComboItem> kTapGeometryColor = {
    {"Geometry_1X1 ", 1}, {"Geometry_1X2", 2}, {"Geometry_1X3", 3}, {"Geometry_1X10", 10}};

std::vector<ComboItem> PixelFormatItems(CameraFamily family, int32_t versionNumber) {
    if (family == CameraFamily::Color8K) return kPixelFormatColor;
    std::vector<ComboItem> items = kPixelFormatMono;
    // From version 200 on the Mono16K has no 12-bit output.
    if (family == CameraFamily::Mono16K && versionNumber >= 200) items.pop_back();
    return items;
}

std::vector<ComboItem> TestPatternItems(CameraFamily family) {
    std::vector<ComboItem> items = kTestPatternMono;
    if (family == CameraFamily::Color8K) items.push_back({"ColorBar", 7});
    return items;
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int MinWidth(int binningIndex) {
    return binningIndex == 0 ? 64 : 32;
}

}  // namespace

const std::vector<EnableRange>& ModelEnableTable() {
    static const std::vector<EnableRange> table = {
        // "Binning Horizontal" and "Binning Horizontal Mode" with their labels.
        One(1692, on, on, on),
        One(1801, on, on, on),
        One(1693, on, on, on),
        One(1802, on, on, on),
        // "Field Count", "Field Rset", "Execute".
        One(1826, off, off, on),
        One(1827, off, off, on),
        One(1828, off, off, on),
        One(1829, off, off, on),
        // "Line Trigger Divider".
        One(1830, on, on, off),
        One(1691, on, on, off),
        // Line trigger pre divider, multiplier and post divider with labels and spins.
        {1818, 1825, off, off, on},
        // "Measured Ext Trigger Rate", "Input Ext Trigger Count", "axidgtvalid Count".
        One(1902, on, off, off),
        One(1771, on, off, off),
        One(1903, on, on, off),
        One(1784, on, on, off),
        One(1904, on, off, off),
        One(1787, on, off, off),
        // TDI group: its box, labels, controls and the spin of 1716.
        One(1803, on, off, on),
        {1804, 1807, on, off, on},
        One(1714, on, off, on),
        One(1715, on, off, on),
        One(1716, on, off, on),
        One(1717, on, off, on),
        One(1718, on, off, on),
        // "Field 1 Gain", "Field 2 Gain".
        One(1808, off, off, on),
        One(1814, off, off, on),
        One(1815, off, off, on),
        One(1809, off, off, on),
        One(1816, off, off, on),
        One(1817, off, off, on),
        // "FFC Sample Frames", "AWB Link", "FFC Cal Algorithm".
        One(1908, on, off, on),
        One(1732, on, off, on),
        One(1909, off, on, off),
        One(1910, off, on, off),
        One(1905, on, on, off),
        One(1738, on, on, off),
        // Colour skew and spatial correction groups.
        {1831, 1848, off, on, off},
        // "SC Parameter" spin, "White Balance" and "Color Transformation Control" groups.
        {1849, 1901, off, on, off},
        // "Cl FVAL", "Cl DVAL".
        One(1906, on, off, off),
        One(1722, on, off, off),
        One(1907, on, off, off),
        One(1723, on, off, off)};
    return table;
}

int EnabledFor(int ctrlId, CameraFamily family) {
    if (family == CameraFamily::Unidentified) return -1;
    for (const EnableRange& r : ModelEnableTable())
        if (ctrlId >= r.firstId && ctrlId <= r.lastId)
            return ForFamily(r.mono8k, r.color8k, r.mono16k, family) ? 1 : 0;
    return -1;
}

const std::vector<int>& FamilyComboIds() {
    static const std::vector<int> ids = {1698, 1700, 1743, 1719, 1721};
    return ids;
}

std::vector<ComboItem> FamilyComboItems(int comboId, CameraFamily family, int32_t versionNumber) {
    if (family == CameraFamily::Unidentified) return {};
    const bool color = family == CameraFamily::Color8K;
    switch (comboId) {
        case 1698:
            return PixelFormatItems(family, versionNumber);
        case 1700:
            return TestPatternItems(family);
        case 1743:
            return color ? kLutSelectorColor : kLutSelectorMono;
        case 1719:
            return family == CameraFamily::Mono8K ? kClConfigMono8K : kClConfigOther;
        case 1721:
            return color ? kTapGeometryColor : kTapGeometryMono;
        default:
            return {};
    }
}

SpinRange CalibrationStartRange(CameraFamily family) {
    return {0, family == CameraFamily::Mono16K ? 16384 : 8192};
}

SpinRange CalibrationWidthRange(CameraFamily family) {
    return {16, family == CameraFamily::Mono16K ? 16384 : 8192};
}

SpinRange WidthRange(int32_t widthLimit, int binningIndex) {
    return {MinWidth(binningIndex), widthLimit};
}

SpinRange OffsetRange(int32_t widthLimit, int binningIndex) {
    return {0, Saturate(int64_t{widthLimit} - MinWidth(binningIndex))};
}

SpinRange BlackLevelRange(int blackLevelModeIndex) {
    return {blackLevelModeIndex == 0 ? -4095 : 0, 4095};
}

bool LutEditsEnabled(CameraFamily family, int lutSelectorIndex) {
    return family == CameraFamily::Color8K || lutSelectorIndex == 0;
}

bool CcmCoefficientsEnabled(CameraFamily family, int ccmSelectorIndex) {
    return family == CameraFamily::Color8K && ccmSelectorIndex != 0;
}

const std::vector<CounterRead>& CounterReads() {
    static const std::vector<CounterRead> counters = {
        {39, 1782, on, on, on},    // "Ext Trigger Dropped"
        {41, 1783, on, on, on},    // "Ext Trigger Count"
        {43, 1784, on, on, off},   // "Input Ext Trigger Count"
        {44, 1785, on, on, on},    // "SOL Count"
        {45, 1786, on, on, on},    // "EOL Count"
        {46, 1787, on, off, off},  // "axidgtvalid Count"
        {47, 1788, on, on, on},    // "Cameratvalid Count"
    };
    return counters;
}

bool CounterReadFor(const CounterRead& counter, CameraFamily family) {
    if (family == CameraFamily::Unidentified)
        return counter.mono8k && counter.color8k && counter.mono16k;
    return ForFamily(counter.mono8k, counter.color8k, counter.mono16k, family);
}

const std::vector<OnDemandRead>& OnDemandReads() {
    static const std::vector<OnDemandRead> reads = {
        {1768, 35, 1764, 36, 1765, false},  // "Linetime MIN" / "Linetime MAX"
        {1769, 32, 1766, 33, 1767, false},  // "Exposure Time Min" / "Exposure Time Max"
        {1773, 37, 1770, 38, 1771, true},   // measured line rate / ext trigger rate
        {1774, 31, 1772, -1, -1, false},    // "Measured Exposure Time"
    };
    return reads;
}

const OnDemandRead* FindOnDemandRead(int buttonId) {
    for (const OnDemandRead& r : OnDemandReads())
        if (r.buttonId == buttonId) return &r;
    return nullptr;
}

bool SecondReadFor(const OnDemandRead& read, CameraFamily family) {
    if (read.secondCmd < 0) return false;
    return !read.secondOnlyMono8K || family == CameraFamily::Mono8K;
}

}  // namespace cam
