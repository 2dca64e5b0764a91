#pragma once
// Replaces a file in one step: the new contents go to a temporary file in the same folder, which
// is flushed to disk and then renamed over the target. When anything fails the temporary file is
// removed and the previous file stays as it was.

#include <string>

namespace cam {

// Writes `contents` to `path`. An existing file keeps its permission bits; a new one gets the
// usual 0666 less the umask. False on any failure.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

}  // namespace cam
