/*
 * Turns a colon-separated folder list into the ordered paths to try for a library.
 */
#include "comm/ClSearchPath.h"

#include <cstdlib>

namespace cam {

ClSearchPath ClSearchPath::FromEnvironment() {
    const char* value = std::getenv(kVariable);
    return FromList(value ? value : "");
}

ClSearchPath ClSearchPath::FromList(const std::string& list) {
    ClSearchPath path;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        // An empty entry has end equal to start: "/a::/b" gives "/a" and "/b", and the gap between
        // the colons adds nothing.
        if (end > start) path.folders.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // A list of nothing but colons ends here too.
    if (path.folders.empty()) path.folders.push_back(kDefaultFolder);
    return path;
}

std::vector<std::string> ClSearchPath::Candidates(const std::string& fileName) const {
    std::vector<std::string> paths;
    if (loaderSearch) paths.push_back(fileName);
    for (const std::string& folder : folders) paths.push_back(folder + "/" + fileName);
    return paths;
}

}  // namespace cam
