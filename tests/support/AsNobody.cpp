/*
 * Runs a function or a program in a forked child that first gives up root for kNobody. The outcome
 * comes back through the exit status and, for a program, through two pipes read to their end. The
 * rights are dropped in the child alone, so the calling process keeps its own user.
 */
#include "support/AsNobody.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace cam::test {

namespace {

// In the child: false when any of the rights stayed.
bool DropToNobody() {
    // The order matters: once setuid has given up root, the process could no longer change its
    // groups.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 &&
           geteuid() == kNobody;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Everything `fd` delivers until its writer closes it.
std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

bool RunningAsRoot() {
    return geteuid() == 0;
}

int RunAsNobody(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    // _exit skips the exit handlers and stdio buffers copied from the parent. 255 tells the parent
    // that the rights stayed.
    if (pid == 0) _exit(DropToNobody() ? body() : 255);
    const int result = WaitFor(pid);
    return result == 255 ? -1 : result;
}

ProcessResult RunProgramAsNobody(const std::string& program, const std::vector<std::string>& args) {
    ProcessResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, STDIN_FILENO);
        // execv returns only on failure, so 127 covers both rights that stayed and a program that
        // did not start.
        if (DropToNobody()) execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent holds a write end, ReadToEnd would never see the end of the output.
    close(out[1]);
    close(err[1]);
    if (pid > 0) {
        // The error pipe is small and read after the output: fine for the few lines camctl says.
        result.out = ReadToEnd(out[0]);
        result.err = ReadToEnd(err[0]);
        result.exitCode = WaitFor(pid);
    }
    close(out[0]);
    close(err[0]);
    return result;
}

}  // namespace cam::test
