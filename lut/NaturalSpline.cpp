#include "lut/NaturalSpline.h"

#include <cmath>

namespace cam {

void NaturalSpline::Build(const double* values, int count) {
    count_ = count;
    const int n = count;
    std::array<double, kMaxKnots> alpha{}, mu{}, z{};
    for (int k = 0; k < n; ++k) a_[k] = values[k];
    for (int k = 1; k <= n - 2; ++k) alpha[k] = 3.0 * (a_[k - 1] - 2.0 * a_[k] + a_[k + 1]);
    // Tridiagonal system with diagonal 4 and off-diagonals 1 (unit spacing): forward pass...
    mu[0] = 0.0;
    z[0] = 0.0;
    for (int k = 1; k <= n - 2; ++k) {
        const double l = 4.0 - mu[k - 1];
        z[k] = (alpha[k] - z[k - 1]) / l;
        mu[k] = 1.0 / l;
    }
    // ...and back substitution, with the natural end conditions c0 = c(n-1) = 0.
    c_.fill(0.0);
    for (int k = n - 2; k >= 1; --k) c_[k] = z[k] - mu[k] * c_[k + 1];
    for (int k = 0; k <= n - 2; ++k) {
        d_[k] = (c_[k + 1] - c_[k]) / 3.0;
        b_[k] = a_[k + 1] - a_[k] - c_[k] - d_[k];
    }
}

double NaturalSpline::Evaluate(double t) const {
    int j = static_cast<int>(std::floor(t));
    if (j < 0) j = 0;
    if (j > count_ - 2) j = count_ - 2;
    const double u = t - j;
    return ((d_[j] * u + c_[j]) * u + b_[j]) * u + a_[j];
}

}  // namespace cam
