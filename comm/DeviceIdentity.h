#pragma once
// Which device node a path leads to, so that a device coming back after an unplug can be told
// from the one that went away.

#include <sys/types.h>

#include <string>

namespace cam {

struct DeviceIdentity {
    dev_t device = 0;  // the file system the node lives on
    ino_t inode = 0;
    dev_t special = 0;  // major and minor number of the character device

    bool operator==(const DeviceIdentity&) const = default;
};

// Follows links; false when `path` leads nowhere.
bool IdentifyDevice(const std::string& path, DeviceIdentity& identity);

}  // namespace cam
