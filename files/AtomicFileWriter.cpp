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

// False when something other than a regular file stands at `path` (a folder is never replaced by
// a file, nor is a device); `existing` is filled when anything does.
bool TargetReplaceable(const std::string& path, struct stat& existing, bool& exists,
                       Failure& failure) {
    exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists) return true;
    if (S_ISDIR(existing.st_mode)) return failure.Set(std::strerror(EISDIR));
    if (!S_ISREG(existing.st_mode)) return failure.Set("not a regular file");
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& requestedPath, const std::string& contents,
                         std::string* reason) {
    Failure failure(reason);
    if (requestedPath.empty()) return failure.Set(std::strerror(ENOENT));
    const std::string path = ResolveTarget(requestedPath);
    struct stat existing {};
    bool exists = false;
    if (!TargetReplaceable(path, existing, exists, failure)) return false;
    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0) return failure.FromErrno();
    bool ok = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0 || failure.FromErrno();
    ok = ok && (WriteAll(fd, contents) || failure.FromErrno());
    ok = ok && (::fsync(fd) == 0 || failure.FromErrno());
    ok = (::close(fd) == 0 || failure.FromErrno()) && ok;
    ok = ok && (::rename(tempPath.c_str(), path.c_str()) == 0 || failure.FromErrno());
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

bool CheckWritable(const std::string& requestedPath, std::string* reason) {
    Failure failure(reason);
    if (requestedPath.empty()) return failure.Set(std::strerror(ENOENT));
    const std::string path = ResolveTarget(requestedPath);
    struct stat existing {};
    bool exists = false;
    if (!TargetReplaceable(path, existing, exists, failure)) return false;
    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0) return failure.FromErrno();
    ::close(fd);
    ::unlink(tempPath.c_str());
    return true;
}

}  // namespace cam
