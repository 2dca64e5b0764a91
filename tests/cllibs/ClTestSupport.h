#pragma once
// Helpers of the Camera Link transport tests: where the simulated grabber libraries were built,
// a handle on one of them to read its call log, and a bare pseudo-terminal to stand for a
// grabber's serial line. Temporary library folders are test::TempFolder.

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "comm/ClSearchPath.h"
#include "support/TempFolder.h"

namespace cam::test {

// Folder of one library variant in the build tree ("2000", "2001-slow", "v11-broken", ...).
inline std::string ClLibDir(const std::string& variant) {
    return std::string(CAMTEST_CLLIB_DIR) + "/" + variant;
}

// Searches only `folders`: a grabber library installed on the machine cannot interfere.
inline ClSearchPath OnlyFolders(std::initializer_list<std::string> folders) {
    ClSearchPath path;
    path.folders.assign(folders.begin(), folders.end());
    path.loaderSearch = false;
    return path;
}

// True while the library at `path` is loaded in this process.
inline bool IsLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Keeps a simulated grabber library loaded, so that its call log outlives the transport's own
// loading and unloading, and reaches the library's test controls.
class GrabberControl {
  public:
    explicit GrabberControl(const std::string& path)
        : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_) return;
        calls_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "camtestCalls"));
        reset_ = reinterpret_cast<void (*)()>(dlsym(handle_, "camtestReset"));
        fail_ = reinterpret_cast<void (*)(const char*)>(dlsym(handle_, "camtestFail"));
        Reset();
    }
    ~GrabberControl() {
        if (handle_) {
            Reset();
            dlclose(handle_);
        }
    }
    GrabberControl(const GrabberControl&) = delete;
    GrabberControl& operator=(const GrabberControl&) = delete;

    bool Ok() const { return calls_ && reset_ && fail_; }
    void Reset() {
        if (reset_) reset_();
    }
    void Fail(const char* call) {
        if (fail_) fail_(call);
    }
    // The calls made since the last Reset, one per entry.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::istringstream text(calls_ ? calls_() : "");
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // The calls whose name is `name`, with their arguments.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& line : Calls())
            if (line.substr(0, line.find(' ')) == name) found.push_back(line);
        return found;
    }

  private:
    void* handle_;
    const char* (*calls_)() = nullptr;
    void (*reset_)() = nullptr;
    void (*fail_)(const char*) = nullptr;
};

// The far end of a serial line: a pseudo-terminal master whose slave a grabber library opens.
class PtyLine {
  public:
    PtyLine() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        if (const char* name = ptsname(master_)) slavePath_ = name;
        // Holding the slave open keeps the master from seeing a hang-up between opens.
        keep_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PtyLine() {
        if (keep_ >= 0) close(keep_);
        if (master_ >= 0) close(master_);
    }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    void Send(const std::string& bytes) const {
        if (write(master_, bytes.data(), bytes.size()) < 0) return;
    }
    // Whatever the grabber side wrote, waiting up to `timeoutMs` for the first byte.
    std::string Receive(int timeoutMs) const {
        std::string got;
        pollfd entry{master_, POLLIN, 0};
        while (poll(&entry, 1, got.empty() ? timeoutMs : 0) > 0) {
            char chunk[256];
            ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) break;
            got.append(chunk, static_cast<size_t>(n));
        }
        return got;
    }

  private:
    int master_ = -1;
    int keep_ = -1;
    std::string slavePath_;
};

// Points every simulated grabber port at `path` for the lifetime of the object.
class PtyEnvironment {
  public:
    explicit PtyEnvironment(const std::string& path) { setenv("CAMTEST_CL_PTY", path.c_str(), 1); }
    ~PtyEnvironment() { unsetenv("CAMTEST_CL_PTY"); }
    PtyEnvironment(const PtyEnvironment&) = delete;
    PtyEnvironment& operator=(const PtyEnvironment&) = delete;
};

}  // namespace cam::test
