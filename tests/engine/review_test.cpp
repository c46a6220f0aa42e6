// The review of a game: a planted blunder is marked with the better move, decided positions are
// wins, the notes read back as PGN, and a cancelled review gives nothing. Searches are bounded
// by depth, never by time.
#include "engine/analysis/review.h"

#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/settings.h"

namespace {

// Plays short games from a FEN and checks what ReviewGame and ReviewNotes make of them. A game of
// n moves has n + 1 positions: position k stands before move k and position k + 1 after it, and
// the note of move k shows the evaluation after the move. Scores and mate counts are positive for
// White, who is Side2, and negative for Black, who is Side1. One test fills a review by hand to
// check the text of the notes without a search.
GameRecord Played(const char* startFen, const std::vector<const char*>& sans) {
    // std::get throws when the FEN cannot be read, so a start position with a typing error cannot
    // pass unnoticed.
    GameRecord game(std::get<FenPosition>(ReadFen(startFen)));
    for (const char* san : sans) {
        const FenPosition at = game.Current();
        const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, san);
        if (!move) ADD_FAILURE() << san << " is not allowed in " << WriteFen(at);
        if (move) game.Push(*move);
    }
    return game;
}

// White's rook may go anywhere but the d-file: there Black's king walks onto the file, White
// must take it, and Black has won.
constexpr const char* RookAndKings = "4k3/8/8/8/8/8/8/2R4K w - - 0 1";

// Depth 6 is the one limit, so a run does not depend on the speed of the machine. A missing review
// is recorded as a failure and replaced by an empty one, which keeps value access from throwing.
GameReview Reviewed(const GameRecord& game) {
    const std::optional<GameReview> review =
        ReviewGame(game, KingMustDie, {.depthPerPosition = 6});
    EXPECT_TRUE(review);
    return review.value_or(GameReview{});
}

TEST(ReviewGame, TheMoveThatHandsOverAWinIsABlunderWithTheBetterMoveNamed) {
    GameRecord game = Played(RookAndKings, {"Rd1", "Kd7", "Rxd7"});
    // White's rook has taken Black's king, and under KingMustDie that makes Black the winner.
    game.SetResult(Side1);
    const GameReview review = Reviewed(game);
    ASSERT_EQ(review.positions.size(), 4u);
    ASSERT_EQ(review.moves.size(), 3u);
    EXPECT_EQ(review.positions[0].mateIn, 0) << "nothing is decided before the blunder";
    // Position 1 is before Kd7, position 2 before the forced Rxd7, and in position 3 the king is
    // already gone. The count stays at -1 through all three, the finished game included.
    for (std::size_t k = 1; k < 4; ++k)
        EXPECT_EQ(review.positions[k].mateIn, -1) << "Black wins in 1, position " << k;
    EXPECT_EQ(review.moves[0].mark, MoveMark::Blunder);
    // Asserted, because the SAN writer below needs a real move.
    ASSERT_NE(review.moves[0].better, NoMove);
    const FenPosition start = game.Start();
    EXPECT_NE(SanMove(start.board, Side2, review.moves[0].better), "Rd1");
    ASSERT_FALSE(review.moves[0].betterLine.empty());
    // The better line starts with the better move itself, so it can be written as a variation in
    // place of the move played.
    EXPECT_EQ(review.moves[0].betterLine.front(), review.moves[0].better);
    // The winner's moves and the forced capture are no errors.
    EXPECT_EQ(review.moves[1].mark, MoveMark::None);
    EXPECT_EQ(review.moves[2].mark, MoveMark::None);
    EXPECT_EQ(review.Count(Side2, MoveMark::Blunder), 1);
    EXPECT_EQ(review.Count(Side1, MoveMark::Blunder), 0);
    EXPECT_EQ(review.Count(Side2, MoveMark::Mistake), 0);
}

TEST(ReviewGame, NotesReadBackAsTheSameGame) {
    GameRecord game = Played(RookAndKings, {"Rd1", "Kd7", "Rxd7"});
    game.SetResult(Side1);
    const GameReview review = Reviewed(game);
    const std::vector<PgnMoveNote> notes = ReviewNotes(game, review);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].nag, 4);
    // The evaluation is that of position 1, after Rd1: Black wins in 1, written with a minus sign.
    EXPECT_EQ(notes[0].comment, "[%eval #-1]");
    EXPECT_EQ(notes[0].variation, review.moves[0].betterLine);
    // A move without a mark gets NAG 0 and no variation.
    EXPECT_EQ(notes[1].nag, 0);
    EXPECT_TRUE(notes[1].variation.empty());

    PgnHeader header;
    header.variant = KingMustDie;
    const std::string pgn = WritePgn(game, header, notes);
    EXPECT_NE(pgn.find("1. Rd1 $4 { [%eval #-1] } (1. "), std::string::npos) << pgn;
    // The reader is given other rules than the header names; the moves and the result must come
    // back all the same.
    const auto read = ReadPgn(pgn, AllMustDie);
    ASSERT_TRUE(std::holds_alternative<PgnGame>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<PgnGame>(read).game.Moves(), game.Moves());
    EXPECT_EQ(std::get<PgnGame>(read).game.Result(), Side1);
}

TEST(ReviewGame, EvaluationsAreWrittenInPawnsFromWhitesSide) {
    GameReview review;
    // Each pair is a score in hundredths of a pawn and a mate count. 135 becomes 1.35 and -40
    // becomes -0.40, while a count other than 0 replaces the score, as 7 becomes #7. The first
    // pair is the start, which follows no move and so appears in no note.
    review.positions = {{0, 0}, {135, 0}, {-40, 0}, {0, 7}, {5, 0}, {0, -3}};
    // Five moves go with six positions.
    review.moves.resize(5);
    const GameRecord game = Played("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                                   {"e3", "b5", "Bxb5", "c6", "Bxc6"});
    std::vector<std::string> comments;
    for (const PgnMoveNote& note : ReviewNotes(game, review))
        comments.push_back(note.comment);
    EXPECT_EQ(comments, (std::vector<std::string>{"[%eval 1.35]", "[%eval -0.40]", "[%eval #7]",
                                                  "[%eval 0.05]", "[%eval #-3]"}));
}

TEST(ReviewGame, ProgressCountsEveryPositionAndCanCancel) {
    const GameRecord game = Played(RookAndKings, {"Kg2", "Kd7"});
    std::vector<std::pair<int, int>> calls;
    const auto review = ReviewGame(game, KingMustDie, {.depthPerPosition = 3},
                                   [&](int done, int total) {
                                       calls.emplace_back(done, total);
                                       return true;
                                   });
    ASSERT_TRUE(review);
    // Two moves make three positions, and the callback comes after each one with the number done
    // so far, the last call being 3 of 3.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    int seen = 0;
    // The callback agrees at the first position (1 < 2) and refuses at the second (2 < 2), so no
    // review is returned and the third position is never reported.
    EXPECT_FALSE(ReviewGame(game, KingMustDie, {.depthPerPosition = 3},
                            [&](int, int) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2) << "the review stops at the first refusal";
}

TEST(ReviewGame, TheStartHasNoProvenResultAndE3LosesInTwo) {
    const GameRecord game = Played("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                                   {"e3"});
    const GameReview review = Reviewed(game);
    ASSERT_EQ(review.positions.size(), 2u);
    EXPECT_EQ(review.positions[0].mateIn, 0);
    EXPECT_EQ(review.positions[1].mateIn, -2) << "after e3 Black forces White's king off";
    // The start is undecided and e3 turns it into a proven loss for White, which is what makes the
    // move a blunder.
    EXPECT_EQ(review.moves[0].mark, MoveMark::Blunder);
}

} // namespace
