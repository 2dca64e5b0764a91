#pragma once
// Samples of the editor's curve: two natural splines X(t) and Y(t) through the edit points, taken
// at t = 0, 0.002, 0.004, ... by repeated addition while t <= point count. The rounding of the
// addition decides the count: 1000 samples for 2 points, 500 n + 1 for 3..9, 500 n for 10..16.

#include <array>

#include "lut/LutEditPoints.h"

namespace cam {

struct LutSamples {
    static constexpr int kCapacity = 8000;
    static constexpr double kStep = 0.002;

    std::array<double, kCapacity> x{};
    std::array<double, kCapacity> y{};
    int count = 0;
};

// Fills `out` from the points in use (2..16 of them).
void SampleCurve(const LutEditPoints& points, LutSamples& out);

}  // namespace cam
