/*
 * Runs a ser2net process that offers one serial device on two local TCP ports, one speaking telnet
 * with RFC 2217 and one raw. Start writes the configuration, spawns the program and polls until
 * both ports accept connections; Stop or Kill ends and reaps it. pid_ is above zero only while
 * there is a process to reap, and the other methods rely on that. Ports and folder outlast a stop,
 * so the server can be started again at the same place.
 */
#include "support/Ser2NetServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace cam::test {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// A TCP port on 127.0.0.1 that nothing listens on right now.
int FreePort() {
    // The port is left at 0 in the address, which makes the kernel pick a free one; getsockname
    // then tells which. Closing the socket releases it for ser2net to bind. A failure gives 0.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

// Tries a real connection and drops it at once, so the server sees a short-lived client for each
// successful check.
bool Listening(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

}  // namespace

std::string Ser2NetServer::Program() {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The system folders are often absent from an ordinary user's PATH, so they are searched last.
    path += ":/usr/sbin:/usr/local/sbin:/sbin";
    size_t start = 0;
    while (start <= path.size()) {
        // The last entry has no colon after it: find gives npos, min turns that into the length,
        // and the next start lies past the end and stops the loop.
        const size_t end = std::min(path.find(':', start), path.size());
        const std::string candidate = path.substr(start, end - start) + "/ser2net";
        // An empty entry is skipped; it would otherwise look for "/ser2net" in the root folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

Ser2NetServer::Ser2NetServer(const std::string& device) : device_(device) {
    // The process id keeps the folders of test processes running side by side apart.
    dir_ = (fs::temp_directory_path() /
            ("camtool-ser2net-" + std::to_string(getpid()) + "-" + std::to_string(FreePort())))
               .string();
    fs::create_directories(dir_);
}

Ser2NetServer::~Ser2NetServer() {
    // The process has to end before its configuration and log are removed.
    Stop();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

// Both connections serve the same device; the tests use one at a time. "local" ignores the
// modem lines a pseudo-terminal does not have; without chardelay ser2net passes each byte on at
// once instead of gathering the bytes of a few character times.
void Ser2NetServer::WriteConfig() const {
    std::ofstream out(dir_ + "/ser2net.yaml");
    out << "%YAML 1.1\n---\n";
    const std::pair<const char*, int> accepters[] = {{"telnet(rfc2217),tcp", telnetPort_},
                                                     {"tcp", rawPort_}};
    int n = 0;
    for (const auto& [accepter, port] : accepters) {
        // The counter gives each connection a YAML anchor of its own, camera0 and camera1.
        out << "connection: &camera" << n++ << "\n"
            << "  accepter: " << accepter << ",127.0.0.1," << port << "\n"
            << "  connector: serialdev," << device_ << ",9600n81,local\n"
            << "  options:\n    kickolduser: true\n    chardelay: false\n";
    }
}

bool Ser2NetServer::Start() {
    const std::string program = Program();
    if (program.empty()) {
        error_ = "ser2net is not installed";
        return false;
    }
    if (telnetPort_ == 0) {  // a restart serves the same ports again
        telnetPort_ = FreePort();
        rawPort_ = FreePort();
    }
    WriteConfig();
    const std::string config = dir_ + "/ser2net.yaml", pidFile = dir_ + "/ser2net.pid",
                      log = dir_ + "/ser2net.log";
    // -n keeps ser2net in the foreground; if it detached, pid_ would name a process that has
    // already ended.
    std::vector<std::string> args = {program, "-n", "-u", "-c", config, "-P", pidFile};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Output and errors share the log, which is read back for the error text when the start fails.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned =
        posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        error_ = "cannot start " + program;
        return false;
    }
    // ser2net gives no sign of being ready but its listening ports.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    while (SteadyClock::now() < deadline) {
        if (Listening(telnetPort_) && Listening(rawPort_)) return true;
        // An early exit, for example over a bad configuration, ends the waiting at once. The
        // process is reaped here, so pid_ must be cleared: its number may be reused, and Stop
        // would signal a stranger.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(log);
    error_ = "ser2net did not come up: " + std::string(std::istreambuf_iterator<char>(in), {});
    // Ends a process that is still running but never opened its ports; after an early exit it does
    // nothing.
    Stop();
    return false;
}

bool Ser2NetServer::WaitDeviceReleased() const {
    const auto deadline = SteadyClock::now() + std::chrono::seconds(2);
    // Each entry in this folder is a link to what the process has open. The link's text is
    // compared with device_, so device_ has to be the path the kernel reports, not a link to it.
    const fs::path fds = "/proc/" + std::to_string(pid_) + "/fd";
    while (pid_ > 0 && SteadyClock::now() < deadline) {
        bool open = false;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(fds, ignored))
            if (fs::read_symlink(entry.path(), ignored) == device_) open = true;
        if (!open) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached with no process, which holds nothing and gives true, or after two seconds with the
    // device still open, which gives false.
    return pid_ <= 0;
}

// Ends the server abruptly, without the chance to shut down that SIGTERM gives it. The waitpid can
// block because SIGKILL cannot be ignored.
void Ser2NetServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void Ser2NetServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = SteadyClock::now() + std::chrono::seconds(3);
    // Polls because waitpid has no timeout of its own; a server that ignores SIGTERM for three
    // seconds is killed below.
    while (SteadyClock::now() < deadline) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Kill();
}

}  // namespace cam::test
