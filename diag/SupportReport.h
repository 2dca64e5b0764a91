#pragma once
// The support report: one tar.gz archive a user sends when something does not work. It holds
// the tool's and the system's versions, the doctor's findings, the port list, the camera's
// identity and settings (or a note why there are none), the end of the trace file and the
// settings file with every secret value replaced by "***". camctl report and the window's
// "Help / Save Support Report..." both write it through WriteSupportReport.
//
// Thread: any; the camera part (CameraChecks.h) runs before, on the session's thread.

#include <optional>
#include <string>
#include <vector>

#include "diag/CameraChecks.h"
#include "diag/SystemView.h"

namespace cam::diag {

struct ReportSources {
    std::string tool;                    // "camctl 0.10"
    std::string qtVersion;               // the Qt version the tool runs on
    std::string doctor;                  // DoctorText of the checks made
    std::string ports;                   // PortsText
    std::optional<CameraReport> camera;  // none when no camera was asked
    std::string noCameraReason;          // why not, when `camera` is empty
    std::string traceFile;               // camctl's trace; "" when none
    std::string settingsFile;            // the settings file (INI); "" when none
};

// The trace lines kept: the last ones, where the problem showed.
inline constexpr size_t kTraceLines = 1000;

// The folder every entry lies in.
inline constexpr const char* kReportFolder = "camtool-report";

// `text` with every value of a key that names a secret (password, key, token, secret, access
// code, ...) replaced by "***"; lines end in CR LF.
std::string RedactSettings(const std::string& text);

// The last `count` lines of `text`.
std::string LastLines(const std::string& text, size_t count);

// The file name and contents of every entry, in archive order, names without the folder.
std::vector<std::pair<std::string, std::string>> ReportEntries(const ReportSources& sources,
                                                               const SystemView& view);

// Writes the archive to `path` through a temporary file and a rename. False with the system's
// reason in `error`.
bool WriteSupportReport(const std::string& path, const ReportSources& sources,
                        const SystemView& view, std::string& error);

}  // namespace cam::diag
