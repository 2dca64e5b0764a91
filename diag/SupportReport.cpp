/*
 * Collects the support report as pairs of file name and text and packs them into one compressed
 * archive. ReportEntries takes over the texts its caller has gathered, reads the trace and
 * settings files itself, and shortens or redacts them before anything is packed. A missing file or
 * camera does not stop the report; a note or an entry tells of it instead. The README comes last
 * because it carries the notes gathered on the way. The archive is built in memory, so nothing is
 * written to disk when compression fails.
 */
#include "diag/SupportReport.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>

#include "diag/TarGz.h"
#include "files/AtomicFileWriter.h"

namespace cam::diag {

namespace {

// Words that make a settings key a secret, compared in lower case.
const char* const kSecretWords[] = {"password", "passwd",      "secret",    "token",
                                    "key",      "access code", "credential"};

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a plain char can
    // have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A word anywhere in the key is enough, so "Db Password" matches, and so does "Hotkey" through
// "key".
bool IsSecretKey(const std::string& key) {
    const std::string lower = Lower(key);
    return std::any_of(
        std::begin(kSecretWords), std::end(kSecretWords),
        [&lower](const char* word) { return lower.find(word) != std::string::npos; });
}

// Every line of `text`, whatever it ends with.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at the newline only, so the carriage return of a CR LF ending is taken
        // off here: "a\r\nb" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string CrLf(const std::string& text) {
    std::string out;
    // Going through Lines keeps text that already has CR LF endings from getting a second carriage
    // return; the redacted settings arrive that way.
    for (const std::string& line : Lines(text)) out += line + "\r\n";
    return out;
}

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // An empty file still returns true with an empty text; only a file that cannot be opened is a
    // failure.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

std::string VersionsText(const ReportSources& sources, const SystemView& view) {
    std::string text = "tool: " + sources.tool + "\nQt: " + sources.qtVersion + "\n";
    utsname system{};
    if (uname(&system) == 0)
        text += std::string("uname: ") + system.sysname + " " + system.release + " " +
                system.version + " " + system.machine + "\n";
    std::string release;
    if (ReadSystemFile(view, "/etc/os-release", release) ||
        ReadSystemFile(view, "/usr/lib/os-release", release))
        text += "\n/etc/os-release:\n" + release;
    else
        text += "\n/etc/os-release: unknown (not readable)\n";
    return text;
}

// Adds either no-camera.txt or camera.txt, never both. An unsupported camera that answered gets
// camera.txt with its note but no dump.cam.
void AddCamera(const ReportSources& sources, std::vector<std::pair<std::string, std::string>>& e) {
    if (!sources.camera) {
        e.emplace_back("no-camera.txt", "No camera was asked: " + sources.noCameraReason + "\n");
        return;
    }
    const CameraReport& camera = *sources.camera;
    if (!camera.answered) {
        e.emplace_back("no-camera.txt", "No camera answered. " + camera.note + "\n");
        return;
    }
    e.emplace_back("camera.txt", camera.identity + (camera.note.empty() ? "" : camera.note + "\n"));
    if (!camera.dump.empty()) e.emplace_back("dump.cam", camera.dump);
}

void AddFile(const std::string& name, const std::string& path, const std::string& what,
             std::vector<std::pair<std::string, std::string>>& e, std::string& notes) {
    std::string text;
    if (path.empty()) {
        notes += "No " + what + " was given.\n";
    } else if (!ReadWhole(path, text)) {
        notes += "The " + what + " " + path + " could not be read.\n";
    } else {
        e.emplace_back(name, text);
        notes += name + ": the " + what + " " + path + "\n";
    }
}

}  // namespace

std::string RedactSettings(const std::string& text) {
    std::string out;
    for (const std::string& line : Lines(text)) {
        const size_t equals = line.find('=');
        // The search for '=' comes first, so line[0] is not read on an empty line. The key ends at
        // the first '=', so "Token=ab=cd" becomes "Token=***".
        const bool secret = equals != std::string::npos && line[0] != ';' && line[0] != '#' &&
                            IsSecretKey(line.substr(0, equals));
        out += (secret ? line.substr(0, equals + 1) + "***" : line) + "\r\n";
    }
    return out;
}

std::string LastLines(const std::string& text, size_t count) {
    const std::vector<std::string> lines = Lines(text);
    std::string out;
    // The sizes are compared before subtracting because size_t would wrap below zero: 10 lines and
    // a count of 4 start at 6, 3 lines and a count of 5 start at 0.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return out;
}

std::vector<std::pair<std::string, std::string>> ReportEntries(const ReportSources& sources,
                                                               const SystemView& view) {
    std::vector<std::pair<std::string, std::string>> e;
    std::string notes;
    e.emplace_back("versions.txt", VersionsText(sources, view));
    e.emplace_back("doctor.txt", sources.doctor);
    e.emplace_back("ports.txt", sources.ports);
    AddCamera(sources, e);
    AddFile("trace.txt", sources.traceFile, "trace file", e, notes);
    // Looked up by name because AddFile adds no entry when the file is missing or unreadable.
    for (auto& entry : e)
        if (entry.first == "trace.txt") entry.second = LastLines(entry.second, kTraceLines);
    AddFile("settings.ini", sources.settingsFile, "settings file", e, notes);
    for (auto& entry : e)
        if (entry.first == "settings.ini") entry.second = RedactSettings(entry.second);
    e.emplace_back("README.txt",
                   "Support report of " + sources.tool + ". trace.txt holds the last " +
                       std::to_string(kTraceLines) +
                       " lines of the trace; settings.ini has every secret value replaced by "
                       "***.\n" +
                       notes);
    // Runs last, so every entry, the README included, leaves with CR LF line ends.
    for (auto& entry : e) entry.second = CrLf(entry.second);
    return e;
}

bool WriteSupportReport(const std::string& path, const ReportSources& sources,
                        const SystemView& view, std::string& error) {
    TarGzArchive archive;
    // Taken once, so all files in the archive carry the same time.
    const long long now = static_cast<long long>(std::time(nullptr));
    for (const auto& [name, contents] : ReportEntries(sources, view))
        archive.Add(std::string(kReportFolder) + "/" + name, contents, now);
    const std::string bytes = archive.Finish();
    // The README is always among the entries, so an empty result can only mean failure.
    if (bytes.empty()) {
        error = "the archive could not be compressed";
        return false;
    }
    return WriteFileAtomically(path, bytes, &error);
}

}  // namespace cam::diag
