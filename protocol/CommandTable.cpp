#include "protocol/CommandTable.h"

#include <cstdlib>

namespace cam {

namespace {

// Register address of every command, in command ID order.
const std::array<const char*, CommandTable::kCount> kAddresses = {
    "0x01600000",  // 0
    "0x01600004",  // 1
    "0x00000004",  // 2
    "0x00000044",  // 3
    "0x000000C4",  // 4
    "0x01600088",  // 5
    "0x00000144",  // 6
    "0x00000184",  // 7
    "0x01600048",  // 8
    "0x01600108",  // 9
    "0x01600188",  // 10
    "0x01600324",  // 11
    "0x01600328",  // 12
    "0x01600334",  // 13
    "0x01600338",  // 14
    "0x01600218",  // 15
    "0x01600410",  // 16
    "0x01000040",  // 17
    "0x01302040",  // 18
    "0x01302044",  // 19
    "0x01303038",  // 20
    "0x01303048",  // 21
    "0x01303040",  // 22
    "0x01303044",  // 23
    "0x01401040",  // 24
    "0x01301000",  // 25
    "0x01208000",  // 26
    "0x01208004",  // 27
    "0x01100000",  // 28
    "0x01001080",  // 29
    "0x01001010",  // 30
    "0x01001088",  // 31
    "0x01001014",  // 32
    "0x01001018",  // 33
    "0x0100101C",  // 34
    "0x01001020",  // 35
    "0x01001024",  // 36
    "0x01001038",  // 37
    "0x01001078",  // 38
    "0x0100107C",  // 39
    "0x01001074",  // 40
    "0x0100106C",  // 41
    "0x01001060",  // 42
    "0x01001064",  // 43
    "0x01001170",  // 44
    "0x01001174",  // 45
    "0x01206064",  // 46
    "0x01501064",  // 47
    "0x01001004",  // 48
    "0x01006044",  // 49
    "0x01006048",  // 50
    "0x0100604C",  // 51
    "0x0100604C",  // 52
    "0x01006060",  // 53
    "0x01006064",  // 54
    "0x01209054",  // 55
    "0x01209050",  // 56
    "0x0120604C",  // 57
    "0x01207040",  // 58
    "0x01203000",  // 59
    "0x01203C00",  // 60
    "0x01106008",  // 61
    "0x0110600C",  // 62
    "0x01108044",  // 63
    "0x01108040",  // 64
    "0x01106010",  // 65
    "0x01209010",  // 66
    "0x01102000",  // 67
    "0x01102080",  // 68
    "0x01102D00",  // 69
    "0x01102D04",  // 70
    "0x01102C18",  // 71
    "0x01102040",  // 72
    "0x01102048",  // 73
    "0x01102C00",  // 74
    "0x01102C04",  // 75
    "0x01102C08",  // 76
    "0x01102084",  // 77
    "0x01102088",  // 78
    "0x01103000",  // 79
    "0x01103040",  // 80
    "0x01103044",  // 81
    "0x01103048",  // 82
    "0x01104000",  // 83
    "0x01104040",  // 84
    "0x01104044",  // 85
    "0x01201080",  // 86
    "0x01201040",  // 87
    "0x01201044",  // 88
    "0x01201098",  // 89
    "0x01201088",  // 90
    "0x01201090",  // 91
    "0x01201C00",  // 92
    "0x01202000",  // 93
    "0x01202C00",  // 94
    "0x01202040",  // 95
    "0x01202044",  // 96
    "0x01202048",  // 97
    "0x0120204C",  // 98
    "0x01202050",  // 99
    "0x01202054",  // 100
    "0x01202058",  // 101
    "0x0120205C",  // 102
    "0x01202060",  // 103
    "0x01204000",  // 104
    "0x01204C00",  // 105
    "0x01204C18",  // 106
    "0x01204C1C",  // 107
    "0x01204C08",  // 108
    "0x01204C0C",  // 109
    "0x01600310",  // 110
    "0x01600314",  // 111
    "0x01600318",  // 112
    "0x01600320",  // 113
    "0x01501008",  // 114
    "0x01501060",  // 115
    "0x01501010",  // 116
    "0x01501070",  // 117
    "0x01501074",  // 118
    "0x00010004",  // 119
    "0x01600314",  // 120
    "0x01600318",  // 121
    "0x01600320",  // 122
    "0x01501110",  // 123
};

}  // namespace

const char* FamilyName(CameraFamily f) {
    switch (f) {
        case CameraFamily::Mono8K:
            return "Mono8K";
        case CameraFamily::Color8K:
            return "Color8K";
        case CameraFamily::Mono16K:
            return "Mono16K";
        default:
            return "Unidentified";
    }
}

const std::array<const char*, CommandTable::kCount>& CommandTable::DefaultAddressTexts() {
    return kAddresses;
}

CommandTable::CommandTable() {
    for (int i = 0; i < kCount; ++i) rows_[i] = {i, kAddresses[i]};
}

const std::string& CommandTable::GetCmdAddressText(int cmdId) const {
    static const std::string empty;
    if (cmdId < 0 || cmdId >= kCount) return empty;
    return rows_[cmdId].addressText;
}

uint32_t CommandTable::GetCmdAddress(int cmdId) const {
    // strtoul with base 0 follows the prefix: 0x hexadecimal, a leading 0 octal, else decimal.
    return static_cast<uint32_t>(std::strtoul(GetCmdAddressText(cmdId).c_str(), nullptr, 0));
}

bool CommandTable::SetCmdAddressText(int cmdId, const std::string& text) {
    if (cmdId < 0 || cmdId >= kCount) return false;
    rows_[cmdId].addressText = text;
    return true;
}

namespace {

// The four commands whose register lies elsewhere on a Mono16K camera.
struct AddressSubstitution {
    int cmdId;
    const char* addressText;
};
constexpr AddressSubstitution kMono16KAddresses[] = {
    {55, "0x0120C054"}, {56, "0x0120C050"}, {41, "0x01001064"}, {43, "0x0100106C"}};

}  // namespace

int CommandTable::FindCmdByAddressText(const std::string& text, CameraFamily family) const {
    for (const auto& row : rows_) {
        if (row.addressText != text) continue;
        if (row.cmdId == 51 && family == CameraFamily::Mono16K) return 52;
        return row.cmdId;
    }
    // Without a camera (files compared with each other) a Mono16K file's own addresses still
    // name their commands.
    if (family == CameraFamily::Unidentified)
        for (const AddressSubstitution& s : kMono16KAddresses)
            if (text == s.addressText) return s.cmdId;
    return -1;
}

void ApplyMono16KAddresses(CommandTable& table) {
    for (const AddressSubstitution& s : kMono16KAddresses)
        table.SetCmdAddressText(s.cmdId, s.addressText);
}

}  // namespace cam
