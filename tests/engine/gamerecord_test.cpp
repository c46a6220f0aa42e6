// The game record: replaying its moves with the clock and the move number counted.
#include "engine/notation/gamerecord.h"

#include <gtest/gtest.h>

#include "engine/notation/notation.h"
#include "tests/engine/boardpicture.h"

namespace {

// Only for texts ReadFen accepts: with any other result std::get throws and the test fails there.
FenPosition Fen(const char* text) { return std::get<FenPosition>(ReadFen(text)); }

// Reads each move in the position the moves before it have reached. A move that is not allowed is
// reported and left out, and the next one is tried from the same position.
GameRecord Played(const FenPosition& start, std::initializer_list<const char*> sans) {
    GameRecord game(start);
    for (const char* san : sans) {
        const FenPosition at = game.Current();
        const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, san);
        if (!move) ADD_FAILURE() << san << " is not allowed in " << WriteFen(at);
        if (move) game.Push(*move);
    }
    return game;
}

// The last two numbers of each text are the clock and the move number. The three knight moves take
// the clock to 1, 2 and 3, the pawn move e5 puts it back to 0, and the capture on h7 keeps it
// there. The move number rises after Black's moves only, to 2 and then 3.
TEST(GameRecordTest, ReplaysEachPlyWithTheClockAndTheMoveNumber) {
    const GameRecord game = Played(InitialFenPosition(), {"Nf3", "Nc6", "Ng5", "e5", "Nxh7"});
    const char* expected[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b - - 1 1",
        "r1bqkbnr/pppppppp/2n5/8/8/5N2/PPPPPPPP/RNBQKB1R w - - 2 2",
        "r1bqkbnr/pppppppp/2n5/6N1/8/8/PPPPPPPP/RNBQKB1R b - - 3 2",
        "r1bqkbnr/pppp1ppp/2n5/4p1N1/8/8/PPPPPPPP/RNBQKB1R w - - 0 3", // a pawn move
        "r1bqkbnr/pppp1ppN/2n5/4p3/8/8/PPPPPPPP/RNBQKB1R b - - 0 3",   // a capture
    };
    // Stops here if Played left a move out, before the loop asks for plies the record would not
    // have.
    ASSERT_EQ(game.Moves().size(), 5u);
    // Five moves give six positions, ply 0 being the start.
    for (std::size_t ply = 0; ply <= 5; ++ply)
        EXPECT_EQ(WriteFen(game.PositionAt(ply)), expected[ply]) << "ply " << ply;
    EXPECT_EQ(WriteFen(game.Current()), expected[5]);
}

// From clock 4 and move 9, g6 gives 0 and 10, e3 keeps 0 and 10, and Bh6 gives 1 and 11: the
// number goes up after side 1's moves even when side 1 began.
TEST(GameRecordTest, AGameThatSide1StartsCountsItsMoveNumberFromTheStart) {
    const GameRecord game =
        Played(Fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 4 9"), {"g6", "e3", "Bh6"});
    EXPECT_EQ(WriteFen(game.Current()),
              "rnbqk1nr/pppppp1p/6pb/8/8/4P3/PPPP1PPP/RNBQKBNR w - - 1 11");
}

TEST(GameRecordTest, PushAndPopClearTheResult) {
    GameRecord game;
    game.SetResult(Side1);
    // The pawn's move e4: files count from 0 at the a-file, ranks from 0 at the top, side 1's back
    // rank.
    game.Push(MakeMove(4, 6, 4, 4));
    EXPECT_EQ(game.Result(), 0);
    // A result is set again so that Pop has one to clear.
    game.SetResult(Side2);
    game.Pop();
    EXPECT_EQ(game.Result(), 0);
    EXPECT_TRUE(game.Moves().empty());
    game.Pop(); // nothing left: no harm
    EXPECT_TRUE(game.Moves().empty());
    EXPECT_TRUE(SameBoard(game.Current().board, StartBoard()));
}

struct InitialCase {
    const char* name;
    const char* fen;
    bool initial;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const InitialCase& c, std::ostream* os) { *os << c.name; }

class FromInitialPositionTest : public ::testing::TestWithParam<InitialCase> {};

TEST_P(FromInitialPositionTest, IsTheUntouchedLayoutWithWhiteToMove) {
    EXPECT_EQ(GameRecord(Fen(GetParam().fen)).FromInitialPosition(), GetParam().initial);
}

// Each refused case differs from the initial text in one thing, so a comparison that skipped the
// side, a counter or the board would fail a case of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromInitialPositionTest,
    ::testing::Values(
        InitialCase{"Initial", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", true},
        InitialCase{"Side1First", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1", false},
        InitialCase{"OtherMoveNumber", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 5",
                    false},
        InitialCase{"OtherClock", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 3 1", false},
        InitialCase{"OnePieceOff", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1 w - - 0 1",
                    false}));

TEST(FromInitialPositionTest, HoldsForTheDefaultRecord) {
    EXPECT_TRUE(GameRecord().FromInitialPosition());
}

// A move given by its squares alone, as the classic game's callers give it, gets its full move
// in an online game's record: the kind the rules know, and a queen for a promotion.
TEST(OnlineGameRecordTest, AMoveOfSquaresGetsTheRulesFullMove) {
    // One position with all three kinds of move at hand: d6 has just been passed over, Black may
    // castle on the queen's side, and the pawn on b7 can take on c8 once the king has castled
    // there.
    const char* fen = "r3k3/1P6/8/3pP3/8/8/8/4K2R w Kq d6 0 2";
    const VariantPosition start = std::get<VariantPosition>(ReadVariantFen(fen));
    GameRecord game(start, GiveawayRules());
    game.Push(MakeMove(4, 3, 3, 2)); // exd6, en passant
    game.Push(MakeMove(4, 0, 2, 0)); // O-O-O
    // Takes the king, which these rules allow like the capture of any other piece.
    game.Push(MakeMove(1, 1, 2, 0)); // bxc8=Q
    ASSERT_EQ(game.FullMoves().size(), 3u);
    EXPECT_EQ(game.FullMoves()[0].kind, MoveKind::EnPassant);
    EXPECT_EQ(game.FullMoves()[1].kind, MoveKind::Castling);
    EXPECT_EQ(game.FullMoves()[2].promotion, Queen);
    // The variant text keeps White's right K, while the classic text of the same position below
    // has no rights. Both count clock 0, after a capture, and move 3, after Black's one move.
    EXPECT_EQ(WriteVariantFen(game.VariantPositionAt(3)), "2Qr4/8/3P4/8/8/8/8/4K2R b K - 0 3");
    EXPECT_EQ(WriteFen(game.Current()), "2Qr4/8/3P4/8/8/8/8/4K2R b - - 0 3");
}

} // namespace
