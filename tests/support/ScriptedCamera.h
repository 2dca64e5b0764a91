#pragma once
// A camera on a pseudo-terminal that answers every request line from a script, for trying the
// command-line tools against replies, delays and silences no simulated camera gives on purpose.
// The script runs on the camera's own thread, one request after the other.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comm/UniqueFd.h"

namespace cam::test {

class ScriptedCamera {
  public:
    // Gets a request line (without its line end) and gives the bytes to answer with; "" sends
    // nothing.
    using Script = std::function<std::string(const std::string& request)>;

    explicit ScriptedCamera(Script script);
    ~ScriptedCamera();
    ScriptedCamera(const ScriptedCamera&) = delete;
    ScriptedCamera& operator=(const ScriptedCamera&) = delete;

    // The terminal to open ("/dev/pts/N"); empty when the camera could not start.
    const std::string& port() const { return port_; }
    // The request lines heard so far.
    std::vector<std::string> Requests() const;

  private:
    void Serve();

    Script script_;
    UniqueFd master_;
    UniqueFd slaveKeep_;  // keeps the terminal alive between the tool's opens
    UniqueFd wake_;
    std::string port_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A script that answers every read with the register's name and `value`, and every write with
// the register's name and `echo` (the written value when empty), each followed by the prompt;
// a line that is no request gets the camera's refusal.
ScriptedCamera::Script AnswerEvery(const std::string& value, const std::string& echo = {});

}  // namespace cam::test
