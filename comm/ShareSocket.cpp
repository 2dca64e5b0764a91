/*
 * Derives where a device is shared: a per-user folder, then a file name computed from what the
 * port path leads to. ShareFolder may create the folder and ExistingShareFolder only looks, but
 * both put it through the same check before returning it. The other functions tell whether a
 * device is held, whether a path is a socket and whether it fits a socket address. Nothing is kept
 * between calls, so folder and device are looked up anew each time.
 */
#include "comm/ShareSocket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comm/NetAddress.h"
#include "comm/UniqueFd.h"

namespace cam {

namespace {

std::string FolderPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/camtool";
    return "/tmp/camtool-" + std::to_string(geteuid());
}

// Why `folder` is not safe for the user's sockets; "" when it is.
std::string Unsafe(const std::string& folder, const struct stat& st) {
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder.";
    if (st.st_uid != geteuid()) return folder + " belongs to another user.";
    // Any permission bit for group or others refuses the folder: 0750 & 077 leaves 050.
    if ((st.st_mode & 077) != 0) return folder + " is open to other users (mode must be 0700).";
    return {};
}

// FNV-1a: a short, stable name for a network address.
std::string HashName(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "net-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

}  // namespace

std::string ShareFolder(std::string& error) {
    const std::string folder = FolderPath();
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in the folder's place is refused as no
    // folder. After mkdir, the second lstat fills st for the check below.
    if (lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT || mkdir(folder.c_str(), 0700) != 0 ||
            lstat(folder.c_str(), &st) != 0) {
            error = folder + ": " + std::strerror(errno);
            return {};
        }
    }
    error = Unsafe(folder, st);
    return error.empty() ? folder : std::string();
}

std::string ExistingShareFolder() {
    const std::string folder = FolderPath();
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !Unsafe(folder, st).empty()) return {};
    return folder;
}

std::string ShareSocketPath(const std::string& folder, const std::string& portPath) {
    if (IsNetworkPortName(portPath)) return folder + "/" + HashName(portPath) + ".sock";
    struct stat st {};
    if (stat(portPath.c_str(), &st) != 0) return {};
    char name[64];
    // A character device is named by its device number, which is the same through any link: major
    // 188, minor 0 gives "tty-188-0.sock". Other paths are told apart by file system and inode.
    if (S_ISCHR(st.st_mode))
        std::snprintf(name, sizeof name, "tty-%u-%u.sock", major(st.st_rdev), minor(st.st_rdev));
    else
        std::snprintf(name, sizeof name, "dev-%llx-%llx.sock",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
    return folder + "/" + name;
}

bool DeviceInUse(const std::string& devicePath) {
    // O_NONBLOCK keeps the open from waiting for a carrier. Other open errors, such as a missing
    // device, do not count as in use, and a lock gained by this probe goes when fd closes on
    // return.
    UniqueFd fd(open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return errno == EBUSY;
    return flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool ShareAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the ending NUL, so a path of exactly its size is already too long.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool IsSocket(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace cam
