/*
 * Describes the registers of the three camera families in one table and answers lookups in it.
 * BuildMap writes the rows with small helper functions, SimRegisterMap keeps the one copy of them,
 * and FindSimRegister and SimAddressOf find a row by address or by name for a given family. The
 * lookup by address goes through an index per family that points into that one copy, so the rows
 * must not move or change once built. AcceptsValue and DescribeValues then interpret the limits of
 * a row that was found.
 */
#include "sim/SimRegisterMap.h"

#include <algorithm>
#include <unordered_map>

namespace cam::sim {

namespace {

// Masks for rows that differ between families. k8K is paired with kMono16KBit and kMono with
// kColor8KBit, so that each family gets one of the two rows.
constexpr unsigned k8K = kMono8KBit | kColor8KBit;
constexpr unsigned kMono = kMono8KBit | kMono16KBit;

// Pixel formats by their GenICam codes.
constexpr int32_t kMono8 = 0x01080001;
constexpr int32_t kMono10p = 0x010A0046;
constexpr int32_t kMono12p = 0x010C0047;
constexpr int32_t kRgb8 = 0x02180014;

// A setting with a range. Its codes stay empty, which is how AcceptsValue knows to compare with
// min and max, both ends included.
SimRegister Setting(uint32_t address, const char* name, int32_t start, int32_t min, int32_t max,
                    unsigned families = kAllFamilies) {
    return {.address = address,
            .name = name,
            .kind = RegKind::Setting,
            .start = start,
            .min = min,
            .max = max,
            .families = families,
            .userSet = true};
}

// A setting with a fixed list of values. The list must not be empty, or AcceptsValue and
// DescribeValues would treat the row as a range that nobody has set here.
SimRegister List(uint32_t address, const char* name, int32_t start, std::vector<int32_t> codes,
                 unsigned families = kAllFamilies) {
    return {.address = address,
            .name = name,
            .kind = RegKind::Setting,
            .start = start,
            .codes = std::move(codes),
            .families = families,
            .userSet = true};
}

// A setting of the device itself, kept out of the user sets.
SimRegister Device(SimRegister reg) {
    // Works on its own copy of the row, so it can be wrapped around a Setting or a List as it is
    // built.
    reg.userSet = false;
    return reg;
}

// The start value is final only for constants such as "Linetime MIN"; DefaultRegisters overwrites
// dependent ones such as "Width Max" and "Device Temperature".
SimRegister ReadOnly(uint32_t address, const char* name, int32_t start = 0) {
    return {.address = address, .name = name, .kind = RegKind::ReadOnly, .start = start};
}

SimRegister Action(uint32_t address, const char* name) {
    return {.address = address, .name = name, .kind = RegKind::Action};
}

// Has neither codes nor a range. AcceptsValue lets every value through for this kind, so it is no
// guard against a write to a counter.
SimRegister Counter(uint32_t address, const char* name, int32_t step,
                    unsigned families = kAllFamilies) {
    return {.address = address,
            .name = name,
            .kind = RegKind::Counter,
            .families = families,
            .step = step};
}

// One row stands for all kTextRegisters registers of the text, 64 bytes from its address. The next
// row must start at least 0x40 higher, as "Device Model Name" at 0x44 does after "Device Vendor
// Name" at 0x04.
SimRegister Text(uint32_t address, const char* name, bool editable = false) {
    return {
        .address = address, .name = name, .kind = editable ? RegKind::EditableText : RegKind::Text};
}

// Both ends are included: Range(0, 3) gives 0, 1, 2, 3. With `first` above `last` the result is
// empty and no longer works as a list of codes.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> codes;
    for (int32_t v = first; v <= last; ++v) codes.push_back(v);
    return codes;
}

// clang-format off
std::vector<SimRegister> BuildMap() {
    // Two rows may share an address or a name if their families do not overlap; within one family
    // the first row wins and a later one at the same address is never found. "Test Pattern" has
    // two rows at one address because the colour camera knows the extra code 7, and "Black Level"
    // has two addresses under one name. The names are also keys: the start values in
    // SimDefaults.cpp are placed by name, so a renamed row has to be renamed there as well. A
    // start value is not checked against the row's own limits.
    return {
        // Device information.
        ReadOnly(0x01600000, "Device Type", 0),       // Transmitter
        ReadOnly(0x01600004, "Device Scan Type", 1),  // Linescan
        Text(0x00000004, "Device Vendor Name"),
        Text(0x00000044, "Device Model Name"),
        Text(0x000000C4, "Device Version"),
        Text(0x01600088, "Device Firmware Version"),
        Text(0x00000144, "Device Serial Number", true),
        Text(0x00000184, "Device User ID", true),
        Text(0x01600048, "Sensor ID"),
        Text(0x01600108, "FPGA Version"),
        Text(0x01600188, "XML Version"),
        Device(List(0x01600324, "Device Temperature Selector", 1, {0, 1, 2})),  // sensor, FPGA, board
        ReadOnly(0x01600328, "Device Temperature"),
        Device(List(0x01600334, "Device Voltage Selector", 0, Range(0, 4))),
        ReadOnly(0x01600338, "Device Voltage"),
        Action(0x01600218, "Device State Refresh"),
        Action(0x01600410, "LVDS Re Training"),
        Action(0x01000040, "Device Reset"),

        // Image format.
        List(0x01302040, "Binning Horizontal", 1, {1, 2}),
        List(0x01302044, "Binning Horizontal Mode", 0, {0, 1}),
        ReadOnly(0x01303038, "Width Max"),
        Setting(0x01303048, "Offset X", 0, 0, 16352),
        Setting(0x01303040, "Width", 8192, 32, 16384),
        Setting(0x01303044, "Height", 1, 1, 1),
        List(0x01401040, "Pixel Format", kMono8, {kMono8, kMono10p, kMono12p}, kMono),
        List(0x01401040, "Pixel Format", kRgb8, {kMono8, kRgb8}, kColor8KBit),
        List(0x01301000, "Reverse X", 0, {0, 1}),
        List(0x01208000, "Field Count", 1, {1, 2}),
        Action(0x01208004, "Field Rset"),
        List(0x01100000, "Test Pattern", 0, {0, 1, 2, 3, 5}, kMono),
        List(0x01100000, "Test Pattern", 0, {0, 1, 2, 3, 5, 7}, kColor8KBit),

        // Acquisition: times in clock ticks.
        List(0x01001080, "Exposure Mode", 0, {0, 1}),
        Setting(0x01001010, "Exposure Time", 4000, 80, 80000000),
        ReadOnly(0x01001088, "Measured Exposure Time"),
        ReadOnly(0x01001014, "Exposure Time Min", 80),
        ReadOnly(0x01001018, "Exposure Time Max", 80000000),
        Setting(0x0100101C, "Internal Line Rate", 8000, 1600, 80000000),
        ReadOnly(0x01001020, "Linetime MIN", 1600),
        ReadOnly(0x01001024, "Linetime MAX", 80000000),
        ReadOnly(0x01001038, "Measured Line Rate"),
        ReadOnly(0x01001078, "Measured Ext Trigger Rate"),

        // Counters; the two trigger counts trade places on the 16k camera.
        Counter(0x0100107C, "Ext Trigger Dropped", 1),
        Action(0x01001074, "Ext Trigger Dropped Clear"),
        Counter(0x0100106C, "Ext Trigger Count", 500, k8K),
        Counter(0x01001064, "Ext Trigger Count", 500, kMono16KBit),
        Action(0x01001060, "Ext Trigger Count Clear"),
        Counter(0x01001064, "Input Ext Trigger Count", 500, k8K),
        Counter(0x0100106C, "Input Ext Trigger Count", 500, kMono16KBit),
        Counter(0x01001170, "SOL Count", 1000),
        Counter(0x01001174, "EOL Count", 1000),
        Counter(0x01206064, "axidgtvalid Count", 1000),
        Counter(0x01501064, "Cameratvalid Count", 1000),

        // Line trigger; one register divides the trigger on the 8k cameras and pre-divides it on
        // the 16k camera.
        List(0x01001004, "Line Trigger Mode", 0, {0, 1}),
        List(0x01006044, "Line Trigger Source", 1, {1, 2, 3, 4}),
        List(0x01006048, "Line Trigger Activation", 0, Range(0, 3)),
        List(0x0100604C, "Line Trigger Divider", 0, Range(0, 7), k8K),
        Setting(0x0100604C, "Line Trigger Pre Divider", 0, 0, 39, kMono16KBit),
        List(0x01006060, "Line Trigger Multiplier", 1, {1, 2, 4, 8, 16, 32}),
        Setting(0x01006064, "Line Trigger Post Divider", 1, 1, 40),

        // Analog and digital processing; the 16k camera keeps its black level elsewhere.
        List(0x01209054, "Black Level Mode", 0, {0, 1}, k8K),
        Setting(0x01209050, "Black Level", 0, -4095, 4095, k8K),
        List(0x0120C054, "Black Level Mode", 0, {0, 1}, kMono16KBit),
        Setting(0x0120C050, "Black Level", 0, -4095, 4095, kMono16KBit),
        Setting(0x0120604C, "Digital Gain", 256, 25, 4093),
        List(0x01207040, "Digital Shift", 0, Range(0, 4)),
        List(0x01203000, "Gamma Enable", 0, {0, 1}),
        Setting(0x01203C00, "Gamma", 100, 10, 700),
        List(0x01106008, "TDI Stage", 0, {0, 1}),
        List(0x0110600C, "TDI Mode", 0, {0, 1}),
        Setting(0x01108044, "TDI Parameter", 0, 0, 40960),
        List(0x01108040, "TDI Row Direction", 0, {0, 1}),
        Setting(0x01106010, "Field 1 Gain", 256, 25, 1024),
        Setting(0x01209010, "Field 2 Gain", 256, 25, 1024),

        // Flat-field correction.
        List(0x01102000, "FFC Enable", 0, {0, 1}),
        List(0x01102080, "FFC Sample Frames", 1024, {1024, 2048}),
        List(0x01102D00, "FFC User Set Selector", 0, Range(0, 3)),
        Action(0x01102D04, "FFC User Set Load"),
        List(0x01102C18, "AWB Link", 0, {0, 1}),
        Setting(0x01102040, "FFC Cal Area Start X", 0, 0, 16384),
        Setting(0x01102048, "FFC Cal Area Width", 8192, 16, 16384),
        List(0x01102C00, "FFC Cal Algorithm", 1, Range(1, 5)),
        List(0x01102C04, "FFC Cal Target Mode", 0, Range(0, 2)),
        Setting(0x01102C08, "FFC Cal Target Value", 3200, 0, 4000),
        Action(0x01102084, "FFC Cal FPN"),
        Action(0x01102088, "FFC Cal PRNU"),

        // Colour: skew, spatial correction, white balance and the colour matrix.
        List(0x01103000, "CSC Enable", 0, {0, 1}),
        List(0x01103040, "CSC Direction", 0, {0, 1}),
        Setting(0x01103044, "CSC Left Skew", 0, 0, 1280),
        Setting(0x01103048, "CSC Right Skew", 0, 0, 1280),
        List(0x01104000, "SC Enable", 0, {0, 1}),
        List(0x01104040, "SC Direction", 0, {0, 1}),
        Setting(0x01104044, "SC Parameter", 4096, 0, 12288),
        List(0x01201080, "WB Calib Mode", 0, {0, 2, 3}),
        Setting(0x01201040, "WB Red Gain", 1024, 0, 65525),
        Setting(0x01201044, "WB Blue Gain", 1024, 0, 65525),
        Setting(0x01201098, "WB Green Gain", 1024, 102, 4096),
        Setting(0x01201088, "WB Calib AOI Start X", 0, 0, 8192),
        Setting(0x01201090, "WB Calib AOI Width", 8192, 8, 8192),
        ReadOnly(0x01201C00, "Reserved"),
        List(0x01202000, "CCM Enable", 0, {0, 1}),
        List(0x01202C00, "CCM Selector", 0, Range(0, 3)),
        Setting(0x01202040, "CCM_A11", 1024, -11262, 10750),
        Setting(0x01202044, "CCM_A12", 0, -11262, 10750),
        Setting(0x01202048, "CCM_A13", 0, -11262, 10750),
        Setting(0x0120204C, "CCM_A21", 0, -11262, 10750),
        Setting(0x01202050, "CCM_A22", 1024, -11262, 10750),
        Setting(0x01202054, "CCM_A23", 0, -11262, 10750),
        Setting(0x01202058, "CCM_A31", 0, -11262, 10750),
        Setting(0x0120205C, "CCM_A32", 0, -11262, 10750),
        Setting(0x01202060, "CCM_A33", 1024, -11262, 10750),

        // Lookup tables: the selector picks the table that index and value reach.
        List(0x01204000, "LUT Enable", 0, {0, 1}),
        Device(List(0x01204C00, "LUT Selector", 0, {0}, kMono)),            // User
        Device(List(0x01204C00, "LUT Selector", 0, {0, 1, 2}, kColor8KBit)),  // Green, Blue, Red
        Action(0x01204C18, "LUT Load"),
        Action(0x01204C1C, "LUT Save"),
        Device(Setting(0x01204C08, "LUT Index", 0, 0, 4095)),
        Device(Setting(0x01204C0C, "LUT Value", 0, 0, 4095)),

        // User sets in flash: 0 Factory, 1 to 3 User.
        Device(List(0x01600310, "User Set Selector", 0, Range(0, 3))),
        Action(0x01600314, "User Set Load"),
        Action(0x01600318, "User Set Save"),
        Device(List(0x01600320, "User Set Default Selector", 0, Range(0, 3))),

        // Camera Link output and the serial line.
        List(0x01501008, "Cl Configuration", 0, {0, 2, 3}, kMono8KBit),
        List(0x01501008, "Cl Configuration", 0, {0, 3}, kColor8KBit | kMono16KBit),
        List(0x01501060, "Camera Link Clk Frequency", 85, {40, 50, 60, 65, 70, 80, 85}),
        List(0x01501010, "Device Tap Geometry", 2, {2, 3, 8, 10}, kMono),
        List(0x01501010, "Device Tap Geometry", 2, {1, 2, 3, 10}, kColor8KBit),
        List(0x01501070, "Cl FVAL", 0, {0, 1}),
        List(0x01501074, "Cl DVAL", 0, {0, 1}),
        Device(List(0x00010004, "Baud Rate", 1, {1, 16, 64})),  // 9600, 115200, 460800
        List(0x01501110, "EEN Output", 0, {0, 1}),
    };
}
// clang-format on

int IndexOf(CameraFamily family) {
    // The numbers are positions in the `indices` array of FindSimRegister and have to follow its
    // order.
    switch (family) {
        case CameraFamily::Mono8K:
            return 0;
        case CameraFamily::Color8K:
            return 1;
        case CameraFamily::Mono16K:
            return 2;
        default:
            return -1;
    }
}

// An unknown family has no bit, so no row matches it: its index would be empty and SimAddressOf
// answers 0.
unsigned BitOf(CameraFamily family) {
    switch (family) {
        case CameraFamily::Mono8K:
            return kMono8KBit;
        case CameraFamily::Color8K:
            return kColor8KBit;
        case CameraFamily::Mono16K:
            return kMono16KBit;
        default:
            return 0;
    }
}

}  // namespace

const std::vector<SimRegister>& SimRegisterMap() {
    // Built at the first call and kept until the program ends. Pointers to its rows are held in
    // the indices and compared in SimDefaults.cpp, so the vector must stay constant and be
    // returned by reference.
    static const std::vector<SimRegister> map = BuildMap();
    return map;
}

// Every address of each family's camera, the later registers of texts included; the first row
// of the map that covers an address owns it.
using AddressIndex = std::unordered_map<uint32_t, const SimRegister*>;

AddressIndex BuildIndex(CameraFamily family) {
    AddressIndex index;
    // Has to be a reference, since the index stores the address of the row itself.
    for (const SimRegister& reg : SimRegisterMap()) {
        if (!(reg.families & BitOf(family))) continue;
        const bool text = reg.kind == RegKind::Text || reg.kind == RegKind::EditableText;
        // A text enters the index once per register, 4 bytes apart, and all entries lead to the
        // same row: 0x48 finds "Device Model Name", which starts at 0x44. The register's place in
        // the text is its distance from reg.address. emplace leaves an existing entry alone, and
        // this is what makes the first row the owner.
        for (int word = 0; word < (text ? kTextRegisters : 1); ++word)
            index.emplace(reg.address + 4 * static_cast<uint32_t>(word), &reg);
    }
    return index;
}

// Finds the row that covers an address in the family's camera, or null if there is none. For a
// later register of a text the row's address is lower than the one asked for, so callers that need
// the exact register must keep their own address.
const SimRegister* FindSimRegister(uint32_t address, CameraFamily family) {
    // All three indices are built together at the first call, whichever family it asks for.
    static const AddressIndex indices[] = {BuildIndex(CameraFamily::Mono8K),
                                           BuildIndex(CameraFamily::Color8K),
                                           BuildIndex(CameraFamily::Mono16K)};
    const int which = IndexOf(family);
    // Must come before the array access, because an unknown family has index -1.
    if (which < 0) return nullptr;
    // Only exact register addresses are keys, so an address between two registers, such as 0x46,
    // is not found.
    const auto it = indices[which].find(address);
    return it == indices[which].end() ? nullptr : it->second;
}

// Walks the map from the top, so the first row with this name in the family counts. The same name
// can lead to different addresses: "Ext Trigger Count" is at 0x0100106C on the 8k cameras and at
// 0x01001064 on the 16k camera. Upper and lower case matter.
uint32_t SimAddressOf(const std::string& name, CameraFamily family) {
    for (const SimRegister& reg : SimRegisterMap())
        if ((reg.families & BitOf(family)) && name == reg.name) return reg.address;
    // No row starts at address 0, so 0 clearly means "not found"; callers have to check for it if
    // the name may be missing.
    return 0;
}

bool AcceptsValue(const SimRegister& reg, int32_t value) {
    // Limits exist for settings only. True for another kind says nothing about whether the
    // register may be written; that depends on its kind.
    if (reg.kind != RegKind::Setting) return true;
    // A list takes precedence over min and max. "Test Pattern" on a monochrome camera takes 0 to 3
    // and 5, so 4 is refused although it lies between them.
    if (!reg.codes.empty())
        return std::find(reg.codes.begin(), reg.codes.end(), value) != reg.codes.end();
    return value >= reg.min && value <= reg.max;
}

// Puts into words what AcceptsValue checks, with the same choice between list and range: "Width"
// gives "32 to 16384" and "Baud Rate" gives "1, 16, 64". It does not look at the kind, so the text
// is meaningful for settings only.
std::string DescribeValues(const SimRegister& reg) {
    if (reg.codes.empty()) return std::to_string(reg.min) + " to " + std::to_string(reg.max);
    std::string text;
    for (int32_t code : reg.codes) text += (text.empty() ? "" : ", ") + std::to_string(code);
    return text;
}

}  // namespace cam::sim
