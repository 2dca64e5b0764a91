#pragma once
// Tells a camera that stopped answering from one that missed a single reply. A long run of
// exchanges (a full read, a setting file, a LUT table) ends after two time-outs in a row
// instead of waiting out the time-out of every register that is left; one time-out alone, a
// glitch on a long cable, does not end it.

#include <string>

#include "protocol/Command.h"

namespace cam {

class SilenceWatch {
  public:
    static constexpr int kTimeOutsInARow = 2;

    explicit SilenceWatch(const Command& command) : command_(command) {}

    // Called after each exchange with its result; true once the camera is taken as silent.
    bool Silent(bool exchangeOk) {
        timeOuts_ = (!exchangeOk && command_.TimedOut()) ? timeOuts_ + 1 : 0;
        return timeOuts_ >= kTimeOutsInARow;
    }
    void Reset() { timeOuts_ = 0; }

  private:
    const Command& command_;
    int timeOuts_ = 0;
};

// The first line of every message about a camera that stopped answering: "The camera stopped
// answering at Width (0x01303040)"; what was kept follows on the next line.
inline std::string StoppedAnsweringAt(const std::string& featureAndRegister) {
    return "The camera stopped answering at " + featureAndRegister;
}

}  // namespace cam
