#include "protocol/OnlineStatusRegistry.h"

#include <algorithm>

namespace cam {

void OnlineStatusRegistry::Register(COnlineStatusUpdater* updater) {
    updaters_.push_back(updater);
    updater->SetStripOnline(online_);
}

void OnlineStatusRegistry::Unregister(COnlineStatusUpdater* updater) {
    updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), updater), updaters_.end());
}

void OnlineStatusRegistry::Broadcast(bool online) {
    online_ = online;
    // A listener may unregister itself while being told; walk a copy.
    const std::vector<COnlineStatusUpdater*> listeners = updaters_;
    for (auto* u : listeners) u->SetStripOnline(online);
    for (auto* u : listeners) u->OnStatusChanged(online ? 1 : 0);
}

}  // namespace cam
