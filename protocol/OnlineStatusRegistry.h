#pragma once
// Broadcasts the state of the camera link to every registered dialog. The register protocol calls
// SetOnline after an exchange that ended with the prompt and SetOffline after a timed-out one;
// every call broadcasts, even when the state does not change.
//
// Thread: the host's main thread only.

#include <vector>

#include "protocol/OnlineStatusListener.h"

namespace cam {

class OnlineStatusRegistry {
  public:
    void Register(OnlineStatusListener* listener);
    void Unregister(OnlineStatusListener* listener);
    void SetOffline() { Broadcast(false); }
    void SetOnline() { Broadcast(true); }
    bool IsOnline() const { return online_; }

  private:
    void Broadcast(bool online);

    std::vector<OnlineStatusListener*> listeners_;
    bool online_ = false;
};

}  // namespace cam
