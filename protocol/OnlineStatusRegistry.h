#pragma once
// Broadcasts the state of the camera link to every registered dialog. The register protocol calls
// SetOnline after an exchange that ended with the prompt and SetOffline after a timed-out one;
// every call broadcasts, even when the state does not change.
//
// Thread: the host's main thread only.

#include <vector>

namespace cam {

class COnlineStatusUpdater {
  public:
    virtual ~COnlineStatusUpdater() = default;
    // Paints the status strip; the window's dialogs draw a red or green bar.
    virtual void SetStripOnline(bool /*online*/) {}
    // 1 online, 0 offline. Only the communication dialog does more than nothing here.
    virtual void OnStatusChanged(int /*online*/) {}
};

class OnlineStatusRegistry {
  public:
    void Register(COnlineStatusUpdater* updater);
    void Unregister(COnlineStatusUpdater* updater);
    void SetOffline() { Broadcast(false); }
    void SetOnline() { Broadcast(true); }
    bool IsOnline() const { return online_; }

  private:
    void Broadcast(bool online);

    std::vector<COnlineStatusUpdater*> updaters_;
    bool online_ = false;
};

}  // namespace cam
