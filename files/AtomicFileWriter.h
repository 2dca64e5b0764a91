#pragma once
// Replaces a file in one step: the new contents go to a temporary file in the same folder, which
// is flushed to disk and then renamed over the target. When anything fails the temporary file is
// removed and the previous file stays as it was.

#include <string>

namespace cam {

// Writes `contents` to `path`. An existing file keeps its permission bits; a new one gets the
// usual 0666 less the umask. An existing file the user may not write (no write permission, or
// another user's file in a sticky folder) is refused, not replaced. False on any failure, with the
// system's reason ("Permission denied", "No space left on device", ...) in `reason` when it is
// given.
bool WriteFileAtomically(const std::string& path, const std::string& contents,
                         std::string* reason = nullptr);

// Whether WriteFileAtomically could write `path` now: the target is absent or a regular file
// the user may write, and a file can be made in its folder. Nothing is left behind. Commands that
// read the camera for minutes before they write ask this first.
bool CheckWritable(const std::string& path, std::string* reason = nullptr);

}  // namespace cam
