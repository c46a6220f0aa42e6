/*
 * Fits evaluation weights to game results by least squares. Score is the weighted sum of a
 * sample's terms, ExpectedResult maps it to a value between 0 and 1, and MeanError averages the
 * squared misses. FitScale searches k with the weights held still; Descend then moves the weights
 * with k held still.
 */
#include "tools/tuner/logistic.h"

#include <cmath>

namespace {

double Score(const TuneSample& s, const TuneWeights& w) {
    double e = 0;
    for (int t = 0; t < expert::TermCount; ++t)
        e += w[t] * s.terms[t];
    return e;
}

} // namespace

// With k = 1 a score of 0 gives 0.5 and one of 400 gives 1 / (1 + 0.1), about 0.91.
double ExpectedResult(double score, double k) {
    return 1.0 / (1.0 + std::pow(10.0, -k * score / 400.0));
}

double MeanError(const std::vector<TuneSample>& samples, const TuneWeights& weights, double k) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const TuneSample& s : samples) {
        const double d = s.result - ExpectedResult(Score(s, weights), k);
        sum += d * d;
    }
    return sum / samples.size();
}

double FitScale(const std::vector<TuneSample>& samples, const TuneWeights& weights) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double lo = 0.01, hi = 10;
    double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    double ea = MeanError(samples, weights, a), eb = MeanError(samples, weights, b);
    // Each round keeps the part around the lower error. Since ratio squared equals 1 - ratio, one
    // old inner point serves again and a round costs a single MeanError; 60 rounds shrink the
    // range to about 3e-12.
    for (int i = 0; i < 60; ++i) {
        if (ea < eb) {
            hi = b;
            b = a;
            eb = ea;
            a = hi - ratio * (hi - lo);
            ea = MeanError(samples, weights, a);
        } else {
            lo = a;
            a = b;
            ea = eb;
            b = lo + ratio * (hi - lo);
            eb = MeanError(samples, weights, b);
        }
    }
    return (lo + hi) / 2;
}

void Descend(const std::vector<TuneSample>& samples, TuneWeights& weights, double k,
             const std::vector<bool>& frozen, int iterations, double rate) {
    const int n = expert::TermCount;
    std::vector<double> m(n, 0), v(n, 0), grad(n);
    const double c = k * std::log(10.0) / 400.0;
    for (int it = 1; it <= iterations; ++it) {
        std::fill(grad.begin(), grad.end(), 0.0);
        // Sums the whole gradient before a weight moves. The samples must not be empty, as the
        // mean below divides by their number.
        for (const TuneSample& s : samples) {
            const double p = ExpectedResult(Score(s, weights), k);
            // d/dw of (r - p)^2 = -2 (r - p) p (1 - p) c x
            const double g = -2 * (s.result - p) * p * (1 - p) * c;
            for (int t = 0; t < n; ++t)
                grad[t] += g * s.terms[t];
        }
        for (int t = 0; t < n; ++t) {
            if (frozen[t]) continue;
            const double gt = grad[t] / samples.size();
            m[t] = 0.9 * m[t] + 0.1 * gt;
            v[t] = 0.999 * v[t] + 0.001 * gt * gt;
            // Makes up for m and v starting at 0: in step 1 they are 0.1 gt and 0.001 gt * gt, and
            // the divisions give back gt and gt * gt, so the first move is about `rate` in size.
            const double mh = m[t] / (1 - std::pow(0.9, it));
            const double vh = v[t] / (1 - std::pow(0.999, it));
            weights[t] -= rate * mh / (std::sqrt(vh) + 1e-12);
        }
    }
}
