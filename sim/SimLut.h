#pragma once
// The camera's lookup tables: one per channel, 4096 entries each, addressed by the value of the
// LUT selector register (0 Green, 1 Blue, 2 Red; a monochrome camera has only table 0). A second
// copy stands for the tables kept in flash ("LUT save" and "LUT load").
//
// Thread: used under the owning SimCamera's lock.

#include <cstdint>
#include <vector>

namespace cam::sim {

class SimLut {
  public:
    static constexpr int32_t kEntries = 4096;

    // Every table starts as the identity: entry i holds i.
    explicit SimLut(int tableCount);

    bool HasTable(int32_t selector) const;
    static bool HasIndex(int32_t index) { return index >= 0 && index < kEntries; }

    // Callers check HasTable and HasIndex first.
    int32_t Get(int32_t selector, int32_t index) const;
    void Set(int32_t selector, int32_t index, int32_t value);

    void Save() { saved_ = live_; }
    void Load() { live_ = saved_; }

  private:
    std::vector<std::vector<int32_t>> live_;
    std::vector<std::vector<int32_t>> saved_;
};

}  // namespace cam::sim
