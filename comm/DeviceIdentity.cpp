/*
 * Reduces a path to three numbers from stat that can be compared later; on failure `identity`
 * keeps its old value.
 */
#include "comm/DeviceIdentity.h"

#include <sys/stat.h>

namespace cam {

bool IdentifyDevice(const std::string& path, DeviceIdentity& identity) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    identity = DeviceIdentity{st.st_dev, st.st_ino, st.st_rdev};
    return true;
}

}  // namespace cam
