/*
 * Remembers the last link state and tells the registered listeners about it, painting all strips
 * before the follow-up call.
 */
#include "protocol/OnlineStatusRegistry.h"

#include <algorithm>

namespace cam {

void OnlineStatusRegistry::Register(OnlineStatusListener* listener) {
    listeners_.push_back(listener);
    // A new listener gets the current state now, not at the next broadcast.
    listener->SetStripOnline(online_);
}

void OnlineStatusRegistry::Unregister(OnlineStatusListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void OnlineStatusRegistry::Broadcast(bool online) {
    // Set first, so a listener that asks IsOnline while being told gets the new state.
    online_ = online;
    // A listener may unregister itself while being told; walk a copy.
    const std::vector<OnlineStatusListener*> listeners = listeners_;
    for (auto* u : listeners) u->SetStripOnline(online);
    for (auto* u : listeners) u->OnStatusChanged(online);
}

}  // namespace cam
