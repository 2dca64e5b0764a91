#pragma once
// A window that shows the state of the camera link. It registers with the OnlineStatusRegistry,
// which calls it after every exchange.
//
// Thread: the host's main thread only.

namespace cam {

class OnlineStatusListener {
  public:
    virtual ~OnlineStatusListener() = default;
    // Paints the status strip; the window's dialogs draw a red or green bar.
    virtual void SetStripOnline(bool /*online*/) {}
    // Told after every strip has been painted. Only the communication dialog does more than
    // nothing here.
    virtual void OnStatusChanged(bool /*online*/) {}
};

}  // namespace cam
