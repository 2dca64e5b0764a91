#pragma once
// Maps the editor's curve samples onto the 4096 table entries. For entry i the editor takes the
// sample nearest in x by this rule: walking the samples in order with an integer "best" that
// starts at 999999, a sample replaces the choice when its distance |i - 16 X| is below best, and
// best becomes that distance truncated. The chosen sample is therefore the first one, in order,
// whose truncated distance equals the truncated smallest distance.

#include <cstdint>
#include <vector>

#include "lut/LutSamples.h"
#include "lut/LutTable.h"

namespace cam {

// Table value for a sample's plot y: 16 (256 - y) truncated toward zero, 4095 above the plot
// top and 0 below the plot bottom.
uint32_t LutValueFromPlotY(double y);

// The linear search as the rule states it: up to 8000 distance tests per entry. Kept as the
// reference the fast search is checked and measured against. -1 when no sample qualifies.
int ChooseSampleLinear(const LutSamples& samples, int entry);
void MapSamplesLinear(const LutSamples& samples, LutTable& table);

// The same choice in O(log n) per entry. The computed distance is monotone in 16 X on each side
// of the entry (rounding is monotone), so the samples within the truncated minimum form one run
// of the samples sorted by x; a sparse table over that order gives the run's first sample.
class NearestSampleSearch {
  public:
    void Build(const LutSamples& samples);
    int Choose(int entry) const;

  private:
    double Distance(int entry, int pos) const;
    int FirstIndexIn(int lo, int hi) const;

    std::vector<double> sorted_;           // 16 X of the samples, ascending
    std::vector<int> order_;               // sample index at each sorted position
    std::vector<std::vector<int>> table_;  // table_[k][p]: smallest index in [p, p + 2^k)
};

void MapSamples(const LutSamples& samples, NearestSampleSearch& search, LutTable& table);

}  // namespace cam
