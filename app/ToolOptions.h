#pragma once
// Command-line options of the window. Without options the tool uses the stored communication
// settings; --simulate and --port change them for this run only.

#include <string>

namespace cam {

struct ToolOptions {
    std::string simulate;      // FAMILY[:MODEL][@VERSION] of the built-in simulated camera
    std::string port;          // a serial device path opened as COM1 for this run
    int pace = 0;              // simulated camera: wire pacing in baud, 0 none
    std::string settingsFile;  // another settings file than the per-user one
    bool help = false;
    bool version = false;
    std::string error;  // set when the arguments cannot be used

    bool RunOnly() const { return !simulate.empty() || !port.empty(); }
};

ToolOptions ParseToolOptions(int argc, char** argv);
const char* ToolUsage();
// "camtool 0.10 (Qt 6.4.2)": the project's version and the Qt it runs on.
std::string ToolVersion();

}  // namespace cam
