#pragma once
// Where the Camera Link serial libraries are looked for. The folders come from CLSERIALPATH
// (colon-separated), the Camera Link standard's own name for the place of serial libraries; when
// it is unset or empty, /usr/local/lib/cameralink.
//
// Thread: any; the struct is plain data.

#include <string>
#include <vector>

namespace cam {

struct ClSearchPath {
    static constexpr const char* kVariable = "CLSERIALPATH";
    static constexpr const char* kDefaultFolder = "/usr/local/lib/cameralink";

    // The folders, in search order.
    std::vector<std::string> folders;
    // When true, a library named by bare file name is first offered to the dynamic loader's own
    // search (LD_LIBRARY_PATH, the cache, the system folders), then looked for in `folders`.
    bool loaderSearch = true;

    // Reads CLSERIALPATH from the environment.
    static ClSearchPath FromEnvironment();
    // Splits a colon-separated list; empty entries are skipped. An empty list gives the default.
    static ClSearchPath FromList(const std::string& list);

    // The paths to try for library `fileName`, in order: the bare name (when `loaderSearch`),
    // then "folder/fileName" for every folder.
    std::vector<std::string> Candidates(const std::string& fileName) const;
};

}  // namespace cam
