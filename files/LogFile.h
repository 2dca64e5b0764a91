#pragma once
// Saving the two logs of the window: the communication window's message list (*.txt, oldest
// line first) and the terminal's log (*.csv, newest line first, each line with its time stamp).
// Plain single-byte text, one log line per text line, every line ended by CR LF, no header; an
// empty log gives an empty file. The file is written through a temporary file and a rename, so
// a failed save leaves an existing file as it was.
//
// Thread: the host's main thread only.

#include <functional>
#include <string>

namespace cam {

class LogLines;
class ToolSettings;
struct Host;

enum class LogOrder { OldestFirst, NewestFirst };

struct LogFileFormat {
    const char* extension;  // added to a name chosen without one
    const char* filter;     // the file dialog's filter entry
    LogOrder order;
    const char* doneLine;  // added to the log after a successful save
};

extern const LogFileFormat kMessageListFile;
extern const LogFileFormat kTerminalLogFile;

std::string LogFileText(const LogLines& lines, LogOrder order);
bool WriteLogFile(const std::string& path, const LogLines& lines, LogOrder order);
// `path` with "." and `extension` appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

enum class LogSaveResult { Cancelled, Declined, Written, Failed };

// Asks the operator for a file, starting in `folder`; "" when cancelled.
using LogPathChooser =
    std::function<std::string(const std::string& folder, const LogFileFormat& format)>;

// The whole save: the file dialog starts in "Command Log File Path"; an existing file is
// replaced only after the operator agreed; "File open error !" (with the path on a second line)
// when the file cannot be written. The folder of the chosen file is stored whether or not the
// write succeeded, but not when the operator declined to replace a file. The caller adds the
// format's done line to the log when the result is Written.
LogSaveResult SaveLog(const LogLines& lines, const LogFileFormat& format, ToolSettings& settings,
                      const Host& host, const LogPathChooser& choosePath);

}  // namespace cam
