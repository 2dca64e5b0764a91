/*
 * Keeps the live lookup tables and their saved copy; both start as the identity, so a Load before
 * the first Save restores it. Get and Set do no bounds check.
 */
#include "sim/SimLut.h"

namespace cam::sim {

SimLut::SimLut(int tableCount) : live_(tableCount, std::vector<int32_t>(kEntries)) {
    for (auto& table : live_) {
        for (int32_t i = 0; i < kEntries; ++i) table[i] = i;
    }
    saved_ = live_;
}

bool SimLut::HasTable(int32_t selector) const {
    return selector >= 0 && selector < static_cast<int32_t>(live_.size());
}

int32_t SimLut::Get(int32_t selector, int32_t index) const {
    return live_[selector][index];
}

void SimLut::Set(int32_t selector, int32_t index, int32_t value) {
    live_[selector][index] = value;
}

}  // namespace cam::sim
