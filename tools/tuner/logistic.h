// Texel-style tuning: the evaluation, scaled by a constant k, read through the logistic curve
// as the side to move's expected result, and the weights that bring it closest to the results.
#pragma once

#include <vector>

#include "tools/tuner/samples.h"

/// The weights as real numbers while they are tuned.
using TuneWeights = std::vector<double>;

/// The expected result of a position worth `score`: 1 / (1 + 10^(-k score / 400)).
double ExpectedResult(double score, double k);

/// The mean squared difference between each sample's result and its expected result.
double MeanError(const std::vector<TuneSample>& samples, const TuneWeights& weights, double k);

/// The k that makes `weights` fit the samples best (a golden-section search on 0.01 .. 10).
double FitScale(const std::vector<TuneSample>& samples, const TuneWeights& weights);

/// Gradient descent on MeanError for `iterations` steps of Adam with step `rate`; terms whose
/// entry of `frozen` is true keep their weight.
void Descend(const std::vector<TuneSample>& samples, TuneWeights& weights, double k,
             const std::vector<bool>& frozen, int iterations, double rate);
