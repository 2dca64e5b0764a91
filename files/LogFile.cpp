/*
 * Turns the lines of a log into one text in memory and hands it to the atomic writer as a whole.
 * SaveLog drives the steps: stored folder, chooser, default extension, replace question, write,
 * then storing the folder. Each refusal returns early, before the settings or the disk are
 * touched.
 */
#include "files/LogFile.h"

#include <filesystem>
#include <system_error>

#include "comm/Host.h"
#include "config/ToolSettings.h"
#include "files/AtomicFileWriter.h"
#include "protocol/LogLines.h"

namespace cam {

const LogFileFormat kMessageListFile{"txt", "txt file (*.txt)", LogOrder::OldestFirst,
                                     "Writing file has been done!"};
const LogFileFormat kTerminalLogFile{"csv", "CSV file (*.csv)", LogOrder::NewestFirst,
                                     "Writing file has been done !"};

namespace {

// The error_code overload does not throw: a path that cannot be examined counts as absent, so no
// replace question is asked.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool MayReplace(const std::string& path, const Host& host) {
    if (!Exists(path)) return true;
    const std::string question = path + "\nThis file already exists." + "\nReplace existing file?";
    return host.Message(question, MessageIcon::Question, {}, true) == MessageResult::Yes;
}

}  // namespace

std::string LogFileText(const LogLines& lines, LogOrder order) {
    size_t bytes = 0;
    // Two extra bytes per line for CR LF; the sum only sizes the buffer.
    for (size_t i = 0; i < lines.size(); ++i) bytes += lines.NewestFirst(i).size() + 2;
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        text += order == LogOrder::NewestFirst ? lines.NewestFirst(i) : lines.OldestFirst(i);
        text += "\r\n";
    }
    return text;
}

bool WriteLogFile(const std::string& path, const LogLines& lines, LogOrder order) {
    return WriteFileAtomically(path, LogFileText(lines, order));
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the part after the last slash counts: "/logs.d/run" with "txt" becomes
    // "/logs.d/run.txt", while "run.1" and "/logs.d/" stay as they are.
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + extension;
}

LogSaveResult SaveLog(const LogLines& lines, const LogFileFormat& format, ToolSettings& settings,
                      const Host& host, const LogPathChooser& choosePath) {
    std::string folder;
    settings.ReadPath(CommandLogFilePath, folder);  // the current directory when none is stored
    // Calling an empty std::function would throw, so a missing chooser counts as a cancel.
    const std::string chosen = choosePath ? choosePath(folder, format) : std::string();
    if (chosen.empty()) return LogSaveResult::Cancelled;
    // The extension comes before the existence check, so the question names the file that will
    // really be replaced.
    const std::string path = WithDefaultExtension(chosen, format.extension);
    if (!MayReplace(path, host)) return LogSaveResult::Declined;
    const bool written = WriteLogFile(path, lines, format.order);
    if (!written) host.Message("File open error !\n" + path, MessageIcon::Error);
    settings.WriteString(CommandLogFilePath, FolderOfPath(path));
    return written ? LogSaveResult::Written : LogSaveResult::Failed;
}

}  // namespace cam
