#pragma once
// Runs a program as a child process with its standard input fed from a string and its standard
// output and error collected, so tests can use the command-line tools as a user does.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace cam::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not end by itself
    std::string out;
    std::string err;
};

class ChildProcess {
  public:
    // `envChanges` are applied to this process's environment; an empty value removes a variable.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& envChanges = {},
                 const std::string& input = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Interrupt() const;
    // Sends `signal` (SIGTERM, ...) to the process.
    void Signal(int signal) const;
    // Collects the output until the process ends; kills it after `limit`.
    ProcessResult Wait(std::chrono::seconds limit = std::chrono::seconds(60));

  private:
    pid_t pid_ = -1;
    int fds_[2] = {-1, -1};
};

// Runs `program` to its end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& envChanges = {},
                         const std::string& input = {});

}  // namespace cam::test
