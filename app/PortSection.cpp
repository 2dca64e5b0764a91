#include "app/PortSection.h"

#include <cctype>
#include <filesystem>

#include "comm/NetAddress.h"
#include "comm/SerialDeviceInfo.h"

namespace cam {

namespace {

namespace fs = std::filesystem;

// Letters, digits, '.', '-' and '_' stay; everything else ('/', ':', blanks) becomes '_'.
std::string SectionToken(const std::string& name) {
    std::string token = name;
    for (char& c : token) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '.' && c != '-' && c != '_') c = '_';
    }
    return token;
}

// `path` without the leading "<dev>/" when it lies below the device folder.
std::string BelowDev(const fs::path& path, const std::string& devDir) {
    std::error_code error;
    const fs::path dev = fs::weakly_canonical(fs::path(devDir), error);
    const fs::path relative = path.lexically_relative(error ? fs::path(devDir) : dev);
    if (relative.empty() || *relative.begin() == "..") return path.relative_path().string();
    return relative.string();
}

// The name that stays the same for every path that leads to the same device.
std::string StableName(const std::string& port, const SerialDeviceDirs& dirs) {
    if (IsNetworkPortName(port)) return port;
    const fs::path byIdFolder = fs::path(dirs.dev) / "serial" / "by-id";
    if (fs::path(port).parent_path() == byIdFolder) return fs::path(port).filename().string();
    std::error_code error;
    const fs::path node = fs::canonical(port, error);
    if (error) return BelowDev(fs::path(port).lexically_normal(), dirs.dev);
    const std::string byId = DescribeSerialDevice(node.string(), dirs).byIdPath;
    if (!byId.empty()) return fs::path(byId).filename().string();
    return BelowDev(node, dirs.dev);
}

}  // namespace

std::string PortSection(const std::string& port, const SerialDeviceDirs& dirs) {
    if (port.empty()) return {};
    return "Port " + SectionToken(StableName(port, dirs));
}

}  // namespace cam
