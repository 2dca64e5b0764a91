#pragma once
// Runs code as an ordinary user in a forked child, so a test run as root sees what a user
// without root meets: exclusive terminals, read-only files, sticky folders. Tests that need it
// skip themselves when not run as root (nobody else can change users).

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace cam::test {

// The user and group "nobody".
constexpr uid_t kNobody = 65534;

bool RunningAsRoot();

// Runs `body` in a forked child that has dropped to kNobody (user, group, no other groups);
// returns what `body` returned (0..255), or -1 when the rights could not be dropped or the child
// did not end by itself.
int RunAsNobody(const std::function<int()>& body);

// Runs `program` with `args` as kNobody to its end, with its output collected.
ProcessResult RunProgramAsNobody(const std::string& program, const std::vector<std::string>& args);

}  // namespace cam::test
