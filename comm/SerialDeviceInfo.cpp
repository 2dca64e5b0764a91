/*
 * Collects what /dev and sysfs tell about one serial device. The path is resolved to its real
 * node, whose name leads to the tty's sysfs folder, and from there to the driver and up to the USB
 * device. Each stage that finds nothing ends the search and leaves the later fields empty.
 */
#include "comm/SerialDeviceInfo.h"

#include <filesystem>
#include <fstream>

namespace cam {

namespace {

namespace fs = std::filesystem;

std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that is absent or unreadable gives an empty line, which callers take as not known.
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

// The link under <dev>/serial/by-id that leads to `target`.
std::string FindById(const std::string& devDir, const fs::path& target) {
    std::error_code error;
    // With the error code a missing by-id folder yields no entries instead of an exception. A
    // dangling link resolves to an empty path and so never matches the target.
    for (const auto& entry : fs::directory_iterator(fs::path(devDir) / "serial" / "by-id", error))
        if (Canonical(entry.path()) == target) return entry.path().string();
    return {};
}

// The USB device above the tty's interface: the nearest folder upwards that has an idVendor.
fs::path UsbDeviceOf(const fs::path& ttyDevice) {
    // The tty sits one or more folders below the USB device, depending on the driver, hence the
    // climb. A built-in port reaches the root without a match.
    for (fs::path dir = ttyDevice; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if (fs::exists(dir / "idVendor")) return dir;
    return {};
}

}  // namespace

std::string SerialDeviceInfo::Summary() const {
    std::string text = maker;
    // Separators appear only between parts that exist: with just the driver known the text is
    // "(serial8250)", without a leading space.
    if (!product.empty()) text += (text.empty() ? "" : " ") + product;
    std::string details = usbId;
    if (!driver.empty()) details += (details.empty() ? "" : ", ") + driver;
    if (!details.empty()) text += (text.empty() ? "(" : " (") + details + ")";
    return text;
}

SerialDeviceInfo DescribeSerialDevice(const std::string& path, const SerialDeviceDirs& dirs) {
    SerialDeviceInfo info;
    info.path = path;
    const fs::path node = Canonical(path);
    if (node.empty()) return info;
    info.byIdPath = FindById(dirs.dev, node);

    const fs::path ttyDevice = Canonical(fs::path(dirs.sysTty) / node.filename() / "device");
    if (ttyDevice.empty()) return info;
    const fs::path driver = Canonical(ttyDevice / "driver");
    if (!driver.empty()) info.driver = driver.filename().string();
    const fs::path usb = UsbDeviceOf(ttyDevice);
    if (usb.empty()) return info;
    info.maker = FirstLine(usb / "manufacturer");
    info.product = FirstLine(usb / "product");
    info.serial = FirstLine(usb / "serial");
    const std::string vendor = FirstLine(usb / "idVendor");
    const std::string productId = FirstLine(usb / "idProduct");
    if (!vendor.empty()) info.usbId = vendor + ":" + productId;
    return info;
}

}  // namespace cam
