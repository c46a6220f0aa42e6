// The tuner's data: the quiet positions of played games, each as the evaluation's terms and
// the game's result from the side to move's point of view.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/expert/evaluation.h"

struct TuneSample {
    int terms[expert::TermCount];
    double result; ///< 1 the side to move won, 0 it lost, 0.5 a draw
};

struct SampleSet {
    std::vector<TuneSample> samples;
    int games = 0;   ///< games of the asked rules that were read
    int skipped = 0; ///< games left out: other rules, no result, or not readable
};

/// The games of `variant` (RulesVariant) in `pgnText`, one or more PGN games as the match tool
/// writes them: every position after the first `skipPlies` plies where the side to move has no
/// capture (a capture pending makes the static value less telling), labelled with the result tag;
/// with `captures`, the positions with more captures than the search follows too.
SampleSet ReadSamples(std::string_view pgnText, int variant, int skipPlies, int captures = 0);
