#pragma once
// The failures of the camera as C++ exceptions, and their Python classes: CameraError (the
// camera did not answer, refused or gave a bad reply), PortError (the line cannot be opened or
// went away) and FileError (a setting file cannot be used), all under camtool.Error. Values out
// of range and unknown features are std::invalid_argument, which Python sees as ValueError.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace cam::py {

struct CameraFailure : std::runtime_error {
    CameraFailure(const std::string& what, std::optional<uint32_t> reg = std::nullopt,
                  std::string feat = {})
        : std::runtime_error(what), address(reg), feature(std::move(feat)) {}
    std::optional<uint32_t> address;
    std::string feature;  // "" when the exchange was no feature's
};

struct PortFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FileFailure : std::runtime_error {
    FileFailure(const std::string& what, std::string path, int lineNumber = 0)
        : std::runtime_error(what), file(std::move(path)), line(lineNumber) {}
    std::string file;
    int line;  // 0 when no line is to blame
};

// Adds Error, CameraError, PortError and FileError to `module` and translates the exceptions
// above into them.
void RegisterErrors(pybind11::module_& module);

}  // namespace cam::py
