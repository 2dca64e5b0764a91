/*
 * Treats each matching library file in the search folders as one serial port. EnumeratePorts fills
 * names_ and paths_ in step, and Open uses the index both to find the file and as the number it
 * passes to InitPort. A new enumeration can therefore give an index to another library.
 */
#include "comm/ClSerial2000.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace cam {

namespace {

bool IsSerialLibraryName(const std::string& name) {
    return fnmatch("clser*.so", name.c_str(), 0) == 0 ||
           fnmatch("libclser*.so", name.c_str(), 0) == 0;
}

// Matching names of regular files (or links to them) in `folder`, sorted; none when unreadable.
std::vector<std::string> LibraryNamesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // With an error code, a folder that is missing or unreadable ends the loop instead of
    // throwing.
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code statError;
        if (IsSerialLibraryName(name) && it->is_regular_file(statError)) names.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the port indices the same from run to run
    // while the files stay the same.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ClSerial2000::ClSerial2000(const Host& host, ClSearchPath searchPath)
    : ClSerialBase(host, std::move(searchPath)) {}

void ClSerial2000::EnumeratePorts() {
    names_.clear();
    paths_.clear();
    for (const std::string& folder : searchPath_.folders) {
        for (const std::string& name : LibraryNamesIn(folder)) {
            // Skips both lists together, so that one index fits names_ and paths_ alike.
            if (std::find(names_.begin(), names_.end(), name) != names_.end()) continue;
            names_.push_back(name);
            paths_.push_back(folder + "/" + name);
        }
    }
}

bool ClSerial2000::Open(int index) {
    Close();
    // Only an index outside the list causes a new listing; a known one keeps the path it was
    // listed with.
    if (PortPath(index).empty()) EnumeratePorts();
    std::string path = PortPath(index);
    if (path.empty()) return false;
    clapi::SerialCalls calls;
    if (!LoadFrom(library_, {path}, [&calls](ClLibrary& lib) { return calls.Resolve(lib); }))
        return false;
    if (InitPort(calls, index)) return true;
    Close();
    return false;
}

bool ClSerial2000::SetBaudRate(int baudRate) {
    if (baudRate == 9600) return true;
    host_.Message("Selected baud rate is not supported.");
    return false;
}

std::string ClSerial2000::PortPath(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size())) return {};
    return paths_[index];
}

}  // namespace cam
