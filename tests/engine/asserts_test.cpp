// The checking builds (sanitizers, fuzzing) keep the engine's asserts: a board that no caller
// may pass must stop the program where the engine first reads it, not run on with it.
#include <gtest/gtest.h>

#include "engine/rules/evaluate.h"
#include "engine/rules/movegen.h"

namespace {

TEST(EngineAssertsDeathTest, StopOnABoardWithAnUnknownPieceCode) {
#if !NULLMATE_ASSERTS
    GTEST_SKIP() << "a build without asserts (NULLMATE_ASSERTS=OFF)";
#else
    Board b{};
    b.cell[3][3] = 17; // side 1, kind 7: no piece
    EXPECT_DEATH(Evaluate(&b, Side1), "Assertion");
    MoveList moves;
    EXPECT_DEATH(GenerateMoves(&b, moves, Side1), "Assertion");
#endif
}

} // namespace
