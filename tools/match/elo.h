// The Elo difference that a match score shows, with its 95% confidence interval.
#pragma once

#include <string>

struct MatchScore {
    int wins = 0, draws = 0, losses = 0; ///< of the first engine
};

struct EloEstimate {
    double elo = 0;    ///< the first engine's advantage; +-infinity for a clean sweep
    double margin = 0; ///< half the width of the 95% interval; infinity when it is unbounded
    double points = 0; ///< the first engine's share of the points, 0..1
};

/// The estimate from the per-game scores' mean and spread (the normal approximation).
EloEstimate EstimateElo(const MatchScore& score);

/// "+123.4 +- 56.7" (or "+inf" and "+- inf" where the estimate has no bound).
std::string EloText(const EloEstimate& estimate);
