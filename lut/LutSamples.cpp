#include "lut/LutSamples.h"

#include "lut/NaturalSpline.h"

namespace cam {

void SampleCurve(const LutEditPoints& points, LutSamples& out) {
    const int n = points.count();
    double xs[NaturalSpline::kMaxKnots] = {};
    double ys[NaturalSpline::kMaxKnots] = {};
    for (int k = 0; k < n; ++k) {
        xs[k] = points.point(k).x;
        ys[k] = points.point(k).y;
    }
    NaturalSpline sx, sy;
    sx.Build(xs, n);
    sy.Build(ys, n);

    // The parameter runs up to the point count, one unit past the last knot; the accumulated
    // error of the additions decides whether t = n itself is reached.
    int count = 0;
    for (double t = 0.0; t <= n && count < LutSamples::kCapacity; t += LutSamples::kStep) {
        out.x[count] = sx.Evaluate(t);
        out.y[count] = sy.Evaluate(t);
        ++count;
    }
    out.count = count;
}

}  // namespace cam
