/*
 * Turns the command line into a ToolOptions value and supplies the help and version texts. Parsing
 * walks the arguments once and stops at the first error, and the checks across options run only
 * after a pass without one. Problems are reported through the error text in the result; nothing is
 * printed here, so the caller decides on output and exit code.
 */
#include "app/ToolOptions.h"

#include <QtGlobal>
#include <cstdlib>
#include <cstring>

#include "protocol/DeviceInfo.h"
#include "sim/SimCamera.h"

namespace cam {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE"; advances `i`.
bool TakeValue(const char* name, int argc, char** argv, int& i, std::string& out) {
    // Matches the name as a prefix, then lets the next character decide. "--port=/dev/ttyUSB0"
    // gives "/dev/ttyUSB0", a bare "--port" takes the next argument, and "--ports" is no match.
    const size_t length = std::strlen(name);
    if (std::strncmp(argv[i], name, length) != 0) return false;
    if (argv[i][length] == '=') {
        out = argv[i] + length + 1;
        return true;
    }
    if (argv[i][length] != '\0') return false;
    // Stepping `i` here keeps the caller's loop from reading the value as an option. With no
    // argument left the value is empty, and argv is not read past its end.
    out = i + 1 < argc ? argv[++i] : "";
    return true;
}

// Parses the simulator text only for the verdict; the resulting config is dropped. Later checks
// overwrite earlier messages, so an unknown camera given together with a port reports the
// conflict.
void Check(ToolOptions& options) {
    sim::SimConfig config;
    if (!options.simulate.empty() && !sim::ParseSimConfig(options.simulate, config))
        options.error = "unknown simulated camera \"" + options.simulate + "\"";
    if (!options.simulate.empty() && !options.port.empty())
        options.error = "--simulate and --port cannot be used together";
    if (options.pace < 0) options.error = "--pace needs a positive baud rate";
}

}  // namespace

// Starts at 1 to skip the program name. An option given twice keeps its last value.
ToolOptions ParseToolOptions(int argc, char** argv) {
    ToolOptions options;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        std::string pace;
        // The || chain stops at the first option that matches, so one pass consumes at most one
        // option and its value.
        if (TakeValue("--simulate", argc, argv, i, options.simulate) ||
            TakeValue("--port", argc, argv, i, options.port) ||
            TakeValue("--settings", argc, argv, i, options.settingsFile))
            continue;
        if (TakeValue("--pace", argc, argv, i, pace)) {
            options.pace = std::atoi(pace.c_str());
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            options.help = true;
        else if (std::strcmp(argv[i], "--version") == 0)
            options.version = true;
        else
            options.error = std::string("unknown argument \"") + argv[i] + "\"";
    }
    if (options.error.empty()) Check(options);
    return options;
}

// Describes the options by hand: one added to ParseToolOptions has to be added here too.
const char* ToolUsage() {
    return "Usage: camtool [--settings FILE] [--simulate FAMILY[:MODEL][@VERSION] [--pace BAUD]]\n"
           "  or:  camtool [--settings FILE] --port PATH\n"
           "\n"
           "Without options the tool opens the stored communication mode, port and rate.\n"
           "  --simulate FAMILY  built-in simulated camera (mono8k, color8k or mono16k), reached\n"
           "                     as COM1 through a pseudo-terminal for this run only\n"
           "  --pace BAUD        let the simulated camera answer at the pace of BAUD\n"
           "  --port PATH        open the serial device PATH as COM1 for this run only; a\n"
           "                     network port is rfc2217://HOST:PORT or socket://HOST:PORT;\n"
           "                     the window keeps its places and port in the settings\n"
           "                     section of that device, apart from windows on other ports\n"
           "  --settings FILE    keep the settings in FILE instead of the per-user file\n"
           "  --version          print the version and the Qt version it runs on\n"
           "  --help             this text\n"
           "\n"
           "Examples:\n"
           "  $ camtool --simulate color8k\n"
           "  $ camtool --simulate mono16k@2.0.0 --pace 115200\n"
           "  $ camtool --port /dev/ttyUSB0\n"
           "  $ camtool --port rfc2217://line3-pc:4001\n";
}

// qVersion() names the Qt library loaded at run time, which can differ from the one built against,
// and works without a QApplication.
std::string ToolVersion() {
    return std::string("camtool ") + kToolVersion + " (Qt " + qVersion() + ")";
}

}  // namespace cam
