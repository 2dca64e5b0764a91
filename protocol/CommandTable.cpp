#include "protocol/CommandTable.h"

#include <cstdlib>

namespace cam {

namespace {

const std::array<const char*, CommandTable::kCount> kAddresses = {
    "0x01600000",
    "0x01600004",
    "0x00000004",
    "0x00000044",
    "0x000000C4",
    "0x01600088",
    "0x00000144",
    "0x00000184",
    "0x01600048",
    "0x01600108",
    "0x01600188",
    "0x01600324",
    "0x01600328",
    "0x01600334",
    "0x01600338",
    "0x01600218",
    "0x01600410",
    "0x01000040",
    "0x01302040",
    "0x01302044",
    "0x01303038",
    "0x01303048",
    "0x01303040",
    "0x01303044",
    "0x01401040",
    "0x01301000",
    "0x01208000",
    "0x01208004",
    "0x01100000",
    "0x01001080",
    "0x01001010",
    "0x01001088",
    "0x01001014",
    "0x01001018",
    "0x0100101C",
    "0x01001020",
    "0x01001024",
    "0x01001038",
    "0x01001078",
    "0x0100107C",
    "0x01001074",
    "0x0100106C",
    "0x01001060",
    "0x01001064",
    "0x01001170",
    "0x01001174",
    "0x01206064",
    "0x01501064",
    "0x01001004",
    "0x01006044",
    "0x01006048",
    "0x0100604C",
    "0x0100604C",
    "0x01006060",
    "0x01006064",
    "0x01209054",
    "0x01209050",
    "0x0120604C",
    "0x01207040",
    "0x01203000",
    "0x01203C00",
    "0x01106008",
    "0x0110600C",
    "0x01108044",
    "0x01108040",
    "0x01106010",
    "0x01209010",
    "0x01102000",
    "0x01102080",
    "0x01102D00",
    "0x01102D04",
    "0x01102C18",
    "0x01102040",
    "0x01102048",
    "0x01102C00",
    "0x01102C04",
    "0x01102C08",
    "0x01102084",
    "0x01102088",
    "0x01103000",
    "0x01103040",
    "0x01103044",
    "0x01103048",
    "0x01104000",
    "0x01104040",
    "0x01104044",
    "0x01201080",
    "0x01201040",
    "0x01201044",
    "0x01201098",
    "0x01201088",
    "0x01201090",
    "0x01201C00",
    "0x01202000",
    "0x01202C00",
    "0x01202040",
    "0x01202044",
    "0x01202048",
    "0x0120204C",
    "0x01202050",
    "0x01202054",
    "0x01202058",
    "0x0120205C",
    "0x01202060",
    "0x01204000",
    "0x01204C00",
    "0x01204C18",
    "0x01204C1C",
    "0x01204C08",
    "0x01204C0C",
    "0x01600310",
    "0x01600314",
    "0x01600318",
    "0x01600320",
    "0x01501008",
    "0x01501060",
    "0x01501010",
    "0x01501070",
    "0x01501074",
    "0x00010004",
    "0x01600314",
    "0x01600318",
    "0x01600320",
    "0x01501110"};

}  // namespace

const char* FamilyName(CameraFamily f) {
    switch (f) {
        case CameraFamily::Mono8K: return "Mono8K";
        case CameraFamily::Color8K: return "Color8K";
        case CameraFamily::Mono16K: return "Mono16K";
        default: return "Unidentified";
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

int CommandTable::SetCmdAddressText(int cmdId, const std::string& text) {
    if (cmdId < 0 || cmdId >= kCount) return 0;
    rows_[cmdId].addressText = text;
    return 1;
}

int CommandTable::FindCmdByAddressText(const std::string& text, CameraFamily family) const {
    for (const auto& row : rows_) {
        if (row.addressText != text) continue;
        if (row.cmdId == 51 && family == CameraFamily::Mono16K) return 52;
        return row.cmdId;
    }
    return -1;
}

void ApplyMono16KAddresses(CommandTable& table) {
    table.SetCmdAddressText(55, "0x0120C054");
    table.SetCmdAddressText(56, "0x0120C050");
    table.SetCmdAddressText(41, "0x01001064");
    table.SetCmdAddressText(43, "0x0100106C");
}

}  // namespace cam
