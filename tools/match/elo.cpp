/*
 * Turns a count of wins, draws and losses into an Elo difference with a margin, and that into
 * text. EstimateElo takes the mean score per game and its standard error, and sends the mean and
 * both interval ends through EloOf; EloText then prints infinite values as words.
 */
#include "tools/match/elo.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

double EloOf(double points) {
    if (points <= 0) return -std::numeric_limits<double>::infinity();
    if (points >= 1) return std::numeric_limits<double>::infinity();
    return -400.0 * std::log10(1.0 / points - 1.0);
}

} // namespace

EloEstimate EstimateElo(const MatchScore& score) {
    EloEstimate estimate;
    const double games = score.wins + score.draws + score.losses;
    // With no games the estimate stays all zero, and the divisions below are never reached.
    if (games == 0) return estimate;
    const double p = (score.wins + 0.5 * score.draws) / games;
    const double variance = (score.wins * (1 - p) * (1 - p) + score.draws * (0.5 - p) * (0.5 - p) +
                             score.losses * p * p) /
                            games;
    const double deviation = std::sqrt(variance / games);
    estimate.points = p;
    estimate.elo = EloOf(p) + 0.0; // never "-0.0"
    if (estimate.elo == 0) estimate.elo = 0;
    // One win, two draws and one loss give p = 0.5 and a deviation of about 0.177, so the ends are
    // about 0.154 and 0.846 and the margin about 297 Elo.
    const double low = EloOf(p - 1.959964 * deviation);
    const double high = EloOf(p + 1.959964 * deviation);
    estimate.margin = (high - low) / 2;
    // After a clean sweep the deviation is 0 and both ends are the same infinity, whose difference
    // is NaN.
    if (std::isnan(estimate.margin)) estimate.margin = std::numeric_limits<double>::infinity();
    return estimate;
}

std::string EloText(const EloEstimate& estimate) {
    char text[64];
    if (std::isinf(estimate.elo))
        std::snprintf(text, sizeof text, "%sinf", estimate.elo > 0 ? "+" : "-");
    else if (std::isinf(estimate.margin))
        std::snprintf(text, sizeof text, "%+.1f +- inf", estimate.elo);
    else
        std::snprintf(text, sizeof text, "%+.1f +- %.1f", estimate.elo, estimate.margin);
    return text;
}
