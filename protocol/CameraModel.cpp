/*
 * Identifies the connected camera by its model name and reads its version, recording both in
 * CameraModel. The family found in the fixed model list is also passed to Command, so both hold
 * the same one after a successful identification.
 */
#include "protocol/CameraModel.h"

#include "comm/Host.h"
#include "protocol/Command.h"
#include "protocol/ShownText.h"

namespace cam {

namespace {

const SupportedModel kModels[] = {
    {"LQ-4100A-QLK", CameraFamily::Mono8K},         {"LQ-4100TZ-QLK", CameraFamily::Color8K},
    {"LQ-82000A-QLK", CameraFamily::Mono16K},       {"LQ-4100A-QLK-P55", CameraFamily::Mono8K},
    {"LQ-4100TZ-QLK-P55", CameraFamily::Color8K},   {"LQ-82000A-QLK-P55", CameraFamily::Mono16K},
    {"RN4700-QB05K-070A-00", CameraFamily::Mono8K}, {"RN4700-QB05K-21C-00", CameraFamily::Color8K},
    {"RN4700-QB09K-40A-00", CameraFamily::Mono16K},
};

}  // namespace

const SupportedModel* SupportedModels(int& count) {
    count = static_cast<int>(std::size(kModels));
    return kModels;
}

CameraFamily FamilyOfModel(const std::string& name) {
    for (const auto& m : kModels)
        if (name == m.name) return m.family;
    return CameraFamily::Unidentified;
}

int32_t VersionDigits(const std::string& text) {
    uint32_t n = 0;  // unsigned: a runaway digit string wraps instead of overflowing
    // Separators are dropped, so "1.10" and "11.0" both give 110; text without digits gives 0.
    for (char c : text)
        if (c >= '0' && c <= '9') n = n * 10u + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(n);
}

bool CameraModel::IdentifyCamera(Command& command, const Host& host) {
    std::string text;
    // Without an answer the earlier family and name stay as they were.
    if (!command.ReadCmdText(cmd::ModelName, 64, text, 1000, true)) return false;
    family = FamilyOfModel(text);
    // The name as its register bytes read (Latin-1), its control characters written out.
    if (family == CameraFamily::Unidentified)
        host.Message("Unsupported model: \"" + ShownBytes(text) + "\"");
    modelName = text;
    command.SetFamily(family);
    return true;
}

bool CameraModel::ReadVersionNumber(Command& command) {
    // Cleared first, so a failed read cannot leave the previous version behind.
    versionNumber = 0;
    versionText.reset();
    std::string text;
    if (!command.ReadCmdText(cmd::DeviceVersion, 64, text, 5000, true)) return false;
    versionNumber = VersionDigits(text);
    versionText = text;
    return true;
}

}  // namespace cam
