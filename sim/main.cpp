// camsim: serves a simulated camera on a pseudo-terminal until SIGINT or SIGTERM.

#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/SimDefaults.h"
#include "sim/SimFaults.h"
#include "sim/SimServer.h"

namespace {

// Used as a printf format: the single %s takes the list of fault modes, so a literal percent sign
// added to this text must be doubled.
const char kUsage[] =
    "Usage: camsim [--link PATH] [--baud N] [--fault MODE]... FAMILY[:MODEL][@VERSION]\n"
    "\n"
    "Serves a simulated line-scan camera on a pseudo-terminal, prints the terminal's path\n"
    "and answers the register protocol until it is interrupted (Ctrl+C or SIGTERM).\n"
    "\n"
    "  FAMILY        mono8k, color8k or mono16k\n"
    "  MODEL         model name text (default: LQ-4100A-QLK, LQ-4100TZ-QLK or\n"
    "                LQ-82000A-QLK by family); any text up to 64 characters\n"
    "  VERSION       Device Version text (default 1.0.0)\n"
    "  --link PATH   also make PATH a symbolic link to the terminal (an existing link is\n"
    "                replaced, any other file is left alone); removed on exit\n"
    "  --baud N      delay every reply by the time it would take at N baud (default: none);\n"
    "                the camera's Baud Rate register says N when it is 9600, 115200 or\n"
    "                460800 (default: 9600)\n"
    "  --fault MODE  misbehave, so scripts can be tried against a faulty camera; may be\n"
    "                given more than once (one answering fault, a hang-up, refused writes\n"
    "                or reads, late or dropped answers):\n"
    "%s"
    "  --version     print camsim's version\n"
    "  --help        show this text\n"
    "\n"
    "Examples:\n"
    "  $ camsim --link /tmp/cam0 mono16k:LQ-82000A-QLK-P55@2.0.0 &\n"
    "  $ camctl --port /tmp/cam0 identify\n"
    "  $ camsim --link /tmp/cam1 --fault hang-up-after=20 --fault refuse-writes=0x01001010 "
    "color8k\n";

struct Options {
    std::string link;
    int baud = 0;
    std::string camera;
    cam::sim::FaultOptions faults;
};

int UsageError(const std::string& text) {
    std::fprintf(stderr, "camsim: %s\nTry 'camsim --help'.\n", text.c_str());
    return 2;
}

bool ParseBaud(const char* text, int& baud) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // Refuses overflow, text without digits, trailing characters such as "9600x" and negative
    // rates. The upper limit also keeps the cast to int lossless.
    if (errno != 0 || end == text || *end != '\0' || value < 0 || value > 100000000) return false;
    baud = static_cast<int>(value);
    return true;
}

// Returns -1 when the options are good, else the exit code.
int ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(kUsage, cam::sim::kFaultModes);
            return 0;
        }
        if (arg == "--version") {
            std::printf("camsim %s\n", CAM_TOOL_VERSION);
            return 0;
        }
        bool takesValue = arg == "--link" || arg == "--baud" || arg == "--fault";
        // Checked before any branch advances i, so argv[++i] below always has an argument to read.
        // The value is taken as it stands, even when it begins with a dash.
        if (takesValue && i + 1 >= argc) return UsageError(arg + " needs a value");
        if (arg == "--link") {
            options.link = argv[++i];
        } else if (arg == "--baud") {
            if (!ParseBaud(argv[++i], options.baud)) return UsageError("bad baud rate");
        } else if (arg == "--fault") {
            // Each use passes the same FaultOptions, so repeated --fault options gather in one
            // place; a non-empty return is the error text.
            std::string error = cam::sim::ParseFaultMode(argv[++i], options.faults);
            if (!error.empty()) return UsageError("--fault: " + error);
        } else if (arg.rfind("-", 0) == 0) {
            // rfind with position 0 matches only at the start, so a dash inside a camera name does
            // not make it an option.
            return UsageError("unknown option " + arg);
        } else if (!options.camera.empty()) {
            return UsageError("more than one camera given");
        } else {
            options.camera = arg;
        }
    }
    if (options.camera.empty()) return UsageError("no camera given");
    return -1;
}

// Points `link` at `target` through a temporary link and a rename, so an existing link is
// replaced in one step. A path that exists and is no symbolic link is refused.
bool MakeLink(const std::string& link, const std::string& target) {
    struct stat st {};
    // lstat looks at the link itself, so a link whose terminal is gone still counts as a link and
    // can be replaced.
    if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        std::fprintf(stderr, "camsim: %s exists and is not a symbolic link\n", link.c_str());
        return false;
    }
    // The temporary name lies in the same directory as the link, which keeps the rename within one
    // file system; the process id keeps two running instances apart.
    std::string temp = link + ".camsim-" + std::to_string(getpid());
    // A leftover of the same name would make symlink fail; when there is none, the failed unlink
    // does no harm.
    unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0 || rename(temp.c_str(), link.c_str()) != 0) {
        std::fprintf(stderr, "camsim: cannot link %s: %s\n", link.c_str(), std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    return true;
}

// Removes the link unless someone else has pointed it elsewhere meanwhile.
void RemoveLink(const std::string& link, const std::string& target) {
    char buffer[4096];
    // readlink writes no terminating zero, so one byte is held back for it.
    ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return;
    buffer[n] = '\0';
    if (target == buffer) unlink(link.c_str());
}

void WaitForSignal(int fd) {
    signalfd_siginfo info{};
    // A read cut short by a signal handler is repeated; otherwise this blocks until SIGINT or
    // SIGTERM is pending.
    while (read(fd, &info, sizeof info) < 0 && errno == EINTR) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int rc = ParseOptions(argc, argv, options);
    // Help and version end here with 0 and usage errors with 2; only -1 goes on to serve.
    if (rc >= 0) return rc;
    cam::sim::SimConfig config;
    if (!cam::sim::ParseSimConfig(options.camera, config)) {
        return UsageError("unknown camera \"" + options.camera + "\"");
    }
    // A rate without a code leaves the configured line baud alone, yet replies are still paced at
    // it through SetBaud below.
    if (cam::sim::BaudCode(options.baud) != 0) config.lineBaud = options.baud;

    // Blocked before the server thread starts, so only the signalfd receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A new thread inherits the signal mask, so blocking here covers the server thread too.
    // Without it, the default action would end the process before the link is removed.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalFd < 0) {
        std::perror("camsim: signalfd");
        return 1;
    }

    cam::sim::SimServer server(config);
    server.SetBaud(options.baud);
    // Pacing and faults are set before Start, so they already hold for the first request.
    cam::sim::ApplyFaults(server, options.faults);
    if (!server.Start()) {
        std::perror("camsim: cannot open a pseudo-terminal");
        return 1;
    }
    const std::string& slave = server.SlavePath();
    // Leaving here is enough to end serving: the server's destructor stops its thread and closes
    // the terminal.
    if (!options.link.empty() && !MakeLink(options.link, slave)) return 1;
    // Printed after the link is made, so a script that waits for this line can open either path.
    std::printf("%s\n", slave.c_str());
    // Output to a pipe is buffered, and the process now blocks; without the flush the reader would
    // not see the path until exit.
    std::fflush(stdout);

    WaitForSignal(signalFd);
    server.Stop();
    // Stop leaves the stored slave path in place, so the reference still names the terminal the
    // link was pointed at.
    if (!options.link.empty()) RemoveLink(options.link, slave);
    close(signalFd);
    return 0;
}
