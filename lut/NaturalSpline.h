#pragma once
// A natural cubic spline through values a0..a(n-1) at the parameters t = 0..n-1 (unit spacing),
// in double precision. Segment k is ak + bk u + ck u^2 + dk u^3 with u = t - k; the ends have
// zero curvature. Beyond the last knot the last segment's polynomial continues, and before the
// first the first one does.

#include <array>

namespace cam {

class NaturalSpline {
  public:
    static constexpr int kMaxKnots = 16;

    // Builds the coefficients for the first `count` values (2..16).
    void Build(const double* values, int count);
    double Evaluate(double t) const;
    int knots() const { return count_; }

  private:
    int count_ = 0;
    std::array<double, kMaxKnots> a_{}, b_{}, c_{}, d_{};
};

}  // namespace cam
