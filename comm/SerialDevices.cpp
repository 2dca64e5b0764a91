/*
 * Finds the serial devices present and gives them COM numbers from 1 to 16. ListSerialDevices
 * fixes the order, adapters first and then built-in ports with hardware, and ListComPorts numbers
 * by that order unless a pin names the device. ResolveComDevice goes through the same list, so a
 * number means what the listing shows. Nothing is cached: each call reads the folders again, and
 * unpinned numbers can shift when an adapter comes or goes.
 */
#include "comm/SerialDevices.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace cam {

namespace {

std::vector<std::string> NamesWithPrefix(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            // Strictly longer than the prefix, so a bare "ttyS" without a number is left out.
            if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

// A built-in ttyS port has hardware behind it when the kernel reports a UART type other than 0
// ("unknown"); the kernel creates ttyS0..31 whether or not anything is there.
bool HasUart(const SerialDeviceDirs& dirs, const std::string& name) {
    std::ifstream type(dirs.sysTty + "/" + name + "/type");
    int value = 0;
    // A missing or unreadable type file counts as no hardware.
    return type >> value && value != 0;
}

}  // namespace

// Compares runs of digits as numbers and everything else by character, so ttyUSB2 comes before
// ttyUSB10, where plain text order would reverse them.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            unsigned long long x = std::stoull(a.substr(i, ei - i));
            unsigned long long y = std::stoull(b.substr(j, ej - j));
            if (x != y) return x < y;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name ran out with all before it equal; the one with less left comes first.
    return a.size() - i < b.size() - j;
}

std::vector<std::string> ListSerialDevices(const SerialDeviceDirs& dirs) {
    std::vector<std::string> adapters = NamesWithPrefix(dirs.dev, "ttyUSB");
    std::vector<std::string> acm = NamesWithPrefix(dirs.dev, "ttyACM");
    adapters.insert(adapters.end(), acm.begin(), acm.end());
    // Sorted as one list, which puts every ttyACM ahead of the ttyUSB names.
    std::sort(adapters.begin(), adapters.end(), NaturalLess);
    std::vector<std::string> paths;
    for (const auto& n : adapters) paths.push_back(dirs.dev + "/" + n);
    for (const auto& n : NamesWithPrefix(dirs.dev, "ttyS"))
        if (HasUart(dirs, n)) paths.push_back(dirs.dev + "/" + n);
    return paths;
}

std::vector<std::pair<int, std::string>> ListComPorts(const ComPinLookup& pinned,
                                                      const SerialDeviceDirs& dirs) {
    std::vector<std::string> devices = ListSerialDevices(dirs);
    std::vector<std::pair<int, std::string>> ports;
    for (int n = 1; n <= 16; ++n) {
        std::string device = pinned ? pinned(n) : std::string();
        // A pin replaces the device of its own number only; the others keep their place. With
        // ttyUSB0 and ttyUSB1 present and COM1 pinned to /dev/ttyS4, COM2 is still ttyUSB1.
        if (device.empty() && n <= static_cast<int>(devices.size())) device = devices[n - 1];
        if (!device.empty()) ports.emplace_back(n, device);
    }
    return ports;
}

std::string ResolveComDevice(int comNumber, const ComPinLookup& pinned,
                             const SerialDeviceDirs& dirs) {
    for (const auto& [n, device] : ListComPorts(pinned, dirs))
        if (n == comNumber) return device;
    // Reached for a number outside 1 to 16 or one with neither pin nor device.
    return {};
}

}  // namespace cam
