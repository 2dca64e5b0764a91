#pragma once
// TCP connections with a deadline: a non-blocking connect() waited for in poll(), and a probe
// that tells, without ever blocking, whether a server accepts connections again.

#include <cstdint>
#include <string>
#include <vector>

#include "comm/NetAddress.h"
#include "comm/UniqueFd.h"

namespace cam {

// Connects to the first of `addresses` that accepts before `timeoutMs` have passed since `start`
// (a TickCount), so a name look-up before it counts against the same time. Returns the connected
// non-blocking socket (TCP_NODELAY set), or none with `error` saying what failed; a time-out
// names the whole of `timeoutMs`.
UniqueFd ConnectWithin(const std::vector<ResolvedAddress>& addresses, uint32_t start,
                       uint32_t timeoutMs, std::string& error);

// Asks, a step per call, whether `address` accepts a connection. A call starts a connect when
// none is under way and the last one began at least kIntervalMs ago, or looks at the one under
// way without waiting; a connection that was accepted is closed at once.
class ConnectProbe {
  public:
    static constexpr uint32_t kIntervalMs = 1000;

    ~ConnectProbe() { Stop(); }
    void Reset(const ResolvedAddress& address);
    // True when the last connect was accepted.
    bool Step();
    void Stop();

  private:
    ResolvedAddress address_;
    UniqueFd fd_;
    bool started_ = false;
    uint32_t startedAt_ = 0;
};

}  // namespace cam
