// The tuner's data reader (which games and positions it keeps, and their labels) and its error.
#include <gtest/gtest.h>

#include <string>

#include "engine/rules/settings.h"
#include "tools/tuner/logistic.h"
#include "tools/tuner/samples.h"

namespace {

std::string Game(const char* variant, const char* result, const char* moves) {
    return std::string("[Event \"Nullmate match\"]\n[Result \"") + result +
           "\"]\n[Variant \"Nullmate " + variant + "\"]\n\n" + moves + " " + result + "\n\n";
}

// 2. Ba6 offers the bishop: Black must take it, so that position is left out.
const char* const Moves = "1. e3 h6 2. Ba6 Nxa6 3. Qh5 Nb4";

TEST(TunerSamples, KeepsTheQuietPositionsOfTheAskedRulesLabelledForTheSideToMove) {
    const std::string text = Game("King must die", "1-0", Moves) +
                             Game("All must die", "0-1", Moves) + Game("King must die", "*", Moves);
    const SampleSet kmd = ReadSamples(text, KingMustDie, 0);
    EXPECT_EQ(kmd.games, 1);
    EXPECT_EQ(kmd.skipped, 2); // the other rules, and the game without a result
    ASSERT_GE(kmd.samples.size(), 4u);
    // The start, after 1. e3, after 1... h6, after 2... Nxa6: White won.
    EXPECT_EQ(kmd.samples[0].result, 1.0);
    EXPECT_EQ(kmd.samples[1].result, 0.0);
    EXPECT_EQ(kmd.samples[2].result, 1.0);
    EXPECT_EQ(kmd.samples[3].result, 1.0);
    EXPECT_LT(kmd.samples.size(), 7u);
    for (int t = 0; t < expert::TermTempo; ++t)
        EXPECT_EQ(kmd.samples[0].terms[t], 0) << "the start is the same for both sides";
    EXPECT_EQ(kmd.samples[3].terms[expert::TermBishop], -1) << "White has given a bishop away";

    const SampleSet amd = ReadSamples(text, AllMustDie, 2);
    EXPECT_EQ(amd.games, 1);
    ASSERT_FALSE(amd.samples.empty());
    EXPECT_EQ(amd.samples[0].result, 0.0) << "after 1... h6 White is to move, and Black won";
}

TEST(TunerSamples, ADrawCountsHalf) {
    const SampleSet set = ReadSamples(Game("King must die", "1/2-1/2", Moves), KingMustDie, 0);
    ASSERT_FALSE(set.samples.empty());
    for (const TuneSample& s : set.samples)
        EXPECT_EQ(s.result, 0.5);
}

TEST(TunerError, IsTheMeanSquaredMissOfTheLogisticCurve) {
    EXPECT_DOUBLE_EQ(ExpectedResult(0, 1), 0.5);
    EXPECT_NEAR(ExpectedResult(400, 1), 10.0 / 11, 1e-12);
    EXPECT_NEAR(ExpectedResult(-120, 0.7) + ExpectedResult(120, 0.7), 1, 1e-12);

    TuneSample won{}, lost{};
    won.terms[expert::TermPawn] = -1; // the winner has one pawn fewer
    won.result = 1;
    lost.terms[expert::TermPawn] = 1;
    lost.result = 0;
    const std::vector<TuneSample> samples = {won, lost};
    TuneWeights w(expert::TermCount, 0.0);
    EXPECT_DOUBLE_EQ(MeanError(samples, w, 1), 0.25);
    w[expert::TermPawn] = -400;
    EXPECT_NEAR(MeanError(samples, w, 1), 1.0 / 121, 1e-12);

    // The descent moves the pawn's weight the right way and leaves a frozen term alone.
    TuneWeights start(expert::TermCount, 0.0);
    start[expert::TermQueen] = -80;
    std::vector<bool> frozen(expert::TermCount, false);
    frozen[expert::TermQueen] = true;
    Descend(samples, start, 1, frozen, 200, 1);
    EXPECT_LT(start[expert::TermPawn], -50);
    EXPECT_EQ(start[expert::TermQueen], -80);
    EXPECT_LT(MeanError(samples, start, 1), 0.25);
}

} // namespace
