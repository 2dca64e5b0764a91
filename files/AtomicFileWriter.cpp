#include "files/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace cam {

namespace {

// Keeps the reason of the first failure.
class Failure {
  public:
    explicit Failure(std::string* reason) : reason_(reason) {}
    bool Set(const std::string& text) {
        if (reason_ && reason_->empty()) *reason_ = text;
        return false;
    }
    bool FromErrno() { return Set(std::strerror(errno)); }

  private:
    std::string* reason_;
};

// Opens a new, exclusive temporary file next to `path`; -1 on failure (errno says why).
int CreateTemporary(const std::string& path, std::string& tempPath) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::random_device seed;
    std::mt19937 rng(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rng()));
        tempPath = folder + "." + name + suffix + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A symbolic link is followed, so the file it names is replaced and the link stays.
std::string ResolveTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// In a folder with the sticky bit (/tmp, shared folders) only the owner of a file, the owner of
// the folder or root may replace it; rename() would refuse at the very end.
bool StickyFolderForbids(const std::string& path, const struct stat& existing) {
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0 || !(folder.st_mode & S_ISVTX)) return false;
    const uid_t me = ::geteuid();
    return me != 0 && existing.st_uid != me && folder.st_uid != me;
}

// False when something other than a regular file stands at `path` (a folder is never replaced by
// a file, nor is a device), or a file the user may not write: its replacement would take its
// place with another owner. `existing` is filled when anything stands there.
bool TargetReplaceable(const std::string& path, struct stat& existing, bool& exists,
                       Failure& failure) {
    exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists) return true;
    if (S_ISDIR(existing.st_mode)) return failure.Set(std::strerror(EISDIR));
    if (!S_ISREG(existing.st_mode)) return failure.Set("not a regular file");
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return failure.FromErrno();
    if (StickyFolderForbids(path, existing)) return failure.Set(std::strerror(EPERM));
    return true;
}

// The file a write replaces and the temporary beside it that takes the new contents.
struct Replacement {
    std::string path;
    struct stat existing {};
    bool exists = false;
    std::string tempPath;
    int fd = -1;
};

// Follows a link, refuses what is not a regular file and opens the temporary; false with the
// reason in `failure` when any of that fails.
bool OpenReplacement(const std::string& requestedPath, Replacement& r, Failure& failure) {
    if (requestedPath.empty()) return failure.Set(std::strerror(ENOENT));
    r.path = ResolveTarget(requestedPath);
    if (!TargetReplaceable(r.path, r.existing, r.exists, failure)) return false;
    r.fd = CreateTemporary(r.path, r.tempPath);
    return r.fd >= 0 || failure.FromErrno();
}

}  // namespace

bool WriteFileAtomically(const std::string& requestedPath, const std::string& contents,
                         std::string* reason) {
    Failure failure(reason);
    Replacement r;
    if (!OpenReplacement(requestedPath, r, failure)) return false;
    bool ok = !r.exists || ::fchmod(r.fd, r.existing.st_mode & 07777) == 0 || failure.FromErrno();
    ok = ok && (WriteAll(r.fd, contents) || failure.FromErrno());
    ok = ok && (::fsync(r.fd) == 0 || failure.FromErrno());
    ok = (::close(r.fd) == 0 || failure.FromErrno()) && ok;
    ok = ok && (::rename(r.tempPath.c_str(), r.path.c_str()) == 0 || failure.FromErrno());
    if (!ok) ::unlink(r.tempPath.c_str());
    return ok;
}

bool CheckWritable(const std::string& requestedPath, std::string* reason) {
    Failure failure(reason);
    Replacement r;
    if (!OpenReplacement(requestedPath, r, failure)) return false;
    ::close(r.fd);
    ::unlink(r.tempPath.c_str());
    return true;
}

}  // namespace cam
