#pragma once
// The file names of a run on several cameras: a pattern such as "line-{serial}.cam" gives each
// camera a name of its own from its serial number, its port, its place on the command line or
// its model. The camera's label also starts every line printed for it.

#include <optional>
#include <string>
#include <vector>

#include "comm/Transport.h"

namespace cam::cli {

struct CameraLabel {
    int n = 0;              // place on the command line, from 1
    std::string port;       // the port as messages name it ("/dev/ttyUSB0", "COM1 (/dev/ttyS0)")
    std::string portToken;  // the port as a piece of a file name ("ttyUSB0", "COM1", "cl11-0")
    std::optional<std::string> serial;  // unknown until the camera gave it
    std::optional<std::string> model;

    // "/dev/ttyUSB0 (serial AB12345678)", or "(serial unknown)".
    std::string Prefix() const;
};

// "" when `pattern` can name files of several cameras; otherwise why not: a placeholder that
// is none of {serial}, {port}, {n} and {model}, or no placeholder at all.
std::string PatternError(const std::string& pattern);

// The placeholder of `pattern` the camera has no value for ("{serial}"), "" when it has all.
std::string MissingPlaceholder(const std::string& pattern, const CameraLabel& camera);

// `pattern` with every placeholder replaced by the camera's value, made safe for a file name
// (a character other than letters, digits, '.', '_', '+' and '-' becomes '_'). A value the
// camera did not give stays as the placeholder.
std::string ExpandPattern(const std::string& pattern, const CameraLabel& camera);

// The port of a request as a file-name piece: the device without "/dev/", "COMn", "cl11-N".
std::string PortToken(const std::string& devicePath, Transport mode, int portIndex);

// The first two cameras whose names are the same, as "NAME: PORT and PORT"; "" when every
// name is its own.
std::string SameName(const std::vector<std::string>& names,
                     const std::vector<const CameraLabel*>& cameras);

}  // namespace cam::cli
