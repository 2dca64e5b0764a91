/*
 * Spawns a program with its three standard streams on pipes, feeds it the input at once, and later
 * gathers both outputs together with the exit status. The constructor leaves the read ends in fds_
 * and the process in pid_; Wait drains and closes the first, reaps the second and resets both, so
 * the destructor and Signal find nothing left to act on.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cam::test {

namespace {

// Copies the inherited entries whose names are not in `changes`, then adds the changed ones. A
// name mapped to "" is thus dropped by the first loop and not added by the second.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) result.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) result.push_back(name + "=" + value);
    return result;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged; the null ends the
// list as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& envChanges,
                           const std::string& input) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipes are close-on-exec but the copies made by dup2 are not, so the program keeps just
    // 0, 1 and 2.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = Environment(envChanges);
    std::vector<char*> argv = Pointers(argStrings), envp = Pointers(envStrings);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies; a write end kept here would hide the end of its output from
    // Wait.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is small (a few lines); it fits the pipe, so this never blocks.
    if (!input.empty()) (void)!write(in[1], input.data(), input.size());
    // Closing the write end gives the program end-of-file after the input, or right away when
    // there is none.
    close(in[1]);
    fds_[0] = out[0];
    fds_[1] = err[0];
}

ChildProcess::~ChildProcess() {
    for (int fd : fds_)
        if (fd >= 0) close(fd);
}

void ChildProcess::Interrupt() const {
    Signal(SIGINT);
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

ProcessResult ChildProcess::Wait(std::chrono::seconds limit) {
    ProcessResult run;
    std::string* sinks[2] = {&run.out, &run.err};
    pollfd fds[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The 200 ms limit brings a silent child back to the deadline check; an interrupted poll
        // is simply tried again.
        if (poll(fds, 2, 200) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // poll skips negative descriptors, so a stream already closed stays out of the way
            // while the other is read.
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char chunk[512];
            const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                fds_[i] = -1;
                --open;
            }
        }
    }
    if (pid_ <= 0) return run;
    int status = 0;
    // The kill comes before waitpid, which would otherwise block on a process that is still
    // running.
    if (open > 0) kill(pid_, SIGKILL);  // out of time: it still held its output open
    waitpid(pid_, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return run;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& envChanges,
                         const std::string& input) {
    return ChildProcess(program, args, envChanges, input).Wait();
}

}  // namespace cam::test
