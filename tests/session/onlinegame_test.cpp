// The online games in the session: en passant, castling and the promotion piece by clicks, the
// computer's replies under their rules, and their ends, draws included.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/rules.h"
#include "session/gamestate.h"
#include "tests/session/sessionfixture.h"

namespace {

// Plays the human's side through clicks on named squares and reads the outcome back as FEN and
// move names, so a test can compare the whole position, counters and rights included. At Expert
// the computer's reply waits until the test supplies it; at a classic level it comes within the
// click.
class OnlineGameTest : public SessionTest {
  public:
    /// The player's two clicks, from `from` to `to` ("e5", "d6").
    void Clicks(const char* from, const char* to) {
        Click(from);
        Click(to);
    }
    // A name that ParseSquare refuses fails the test and skips the click, but ASSERT_TRUE returns
    // only from this helper, so the calling test runs on.
    void Click(const char* square) {
        const std::optional<SquareRef> at = ParseSquare(square);
        ASSERT_TRUE(at) << square;
        session.Click(SquareFile(*at), SquareRank(*at));
    }
    std::string Fen() const { return WriteVariantFen(session.Record().CurrentVariant()); }
    // Gives an empty string while no move has been made; the promotion cases rely on that for a
    // move called off.
    std::string LastMove() const {
        const auto& moves = session.Record().Game().FullMoves();
        return moves.empty() ? "" : VariantMoveName(moves.back());
    }
    // Takes parameters, so it does not override the SetUp() that GoogleTest calls before each
    // test; it is called by hand. The rules are changed before the paste, so they are in force
    // when the FEN is read.
    void SetUp(const Rules& rules, const std::string& fen, Level level = Level::Expert) {
        session.ChangeLevel(level);
        session.ChangeRules(rules);
        ASSERT_EQ(session.Paste(fen).kind, SetUpOutcome::SetUp) << fen;
    }
};

TEST_F(OnlineGameTest, EnPassantIsTwoClicksAndTakesThePawnBehind) {
    SetUp(AntichessRules(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    Clicks("e5", "d6");
    EXPECT_EQ(LastMove(), "e5d6");
    // The pawn on d5 is gone although the move ended on d6. The capture sets the halfmove count to
    // 0, and the move number stays 2 until Black has moved.
    EXPECT_EQ(Fen(), "4k3/8/3P4/8/8/8/8/4K3 b - - 0 2");
    EXPECT_TRUE(session.IsReplyOwed());
}

TEST_F(OnlineGameTest, AnEnPassantCaptureIsCompulsory) {
    SetUp(AntichessRules(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2");
    // The king has free squares around it, but the capture on d6 leaves it no target, and e5 is
    // shown as the one piece that can capture.
    Click("e1");
    EXPECT_EQ(gGameState.TargetCount, 0);
    EXPECT_EQ(session.ShownCapturers(), std::vector<SquareRef>{*ParseSquare("e5")});
}

TEST_F(OnlineGameTest, CastlingIsTheKingsMoveAndBringsTheRook) {
    SetUp(GiveawayRules(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    Clicks("e1", "g1");
    // The rook has gone from h1 to f1. White loses both of its rights, Black keeps kq, and the
    // halfmove count rises to 1.
    EXPECT_EQ(Fen(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R4RK1 b kq - 1 1");
    computer.AnswerOnline("e8c8");
    EXPECT_EQ(Fen(), "2kr3r/pppppppp/8/8/8/8/PPPPPPPP/R4RK1 w - - 2 2");
}

TEST_F(OnlineGameTest, NoCastlingUnderAntichess) {
    SetUp(AntichessRules(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w - - 0 1");
    // No capture is possible here, so it is not compulsory capture that holds the king back: g1 is
    // simply no target without castling.
    Clicks("e1", "g1");
    EXPECT_TRUE(session.Record().Game().Moves().empty());
}

TEST_F(OnlineGameTest, ThePlayerChoosesThePromotionPiece) {
    struct Case {
        int answer;
        const char* played; // "" when the move is called off
    };
    const Case cases[] = {{Knight, "a7a8n"}, {King, "a7a8k"}, {Queen, "a7a8q"}, {NoKind, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        SetUp(AntichessRules(), "8/P6k/8/8/8/8/8/7K w - - 0 1");
        // Must be set before the clicks, since the question is put and answered during the second
        // one.
        listener.promotionAnswer = c.answer;
        Clicks("a7", "a8");
        EXPECT_EQ(listener.offered, AnyPromotion);
        EXPECT_EQ(LastMove(), c.played);
        EXPECT_EQ(session.IsReplyOwed(), c.answer != NoKind);
        // Every case but the last leaves a reply being thought about; it is ended here before the
        // next case sets up its board.
        session.StopThinking();
        session.New();
    }
}

TEST_F(OnlineGameTest, AQueenOnlyPromotionAsksNothing) {
    // Under the classic rules the pawn becomes a queen, as ever.
    session.ChangeLevel(Level::Expert);
    ASSERT_EQ(session.Paste("8/P6k/8/8/8/8/8/7K w - - 0 1").kind, SetUpOutcome::SetUp);
    Clicks("a7", "a8");
    // Cells are indexed by file, then rank, with rank index 0 for the eighth rank, so this is a8.
    // A piece is its side times ten plus its kind.
    EXPECT_EQ(session.GetBoard().cell[0][0], Side2 * 10 + Queen);
    EXPECT_TRUE(listener.offered == 0);
}

TEST_F(OnlineGameTest, ThirdRepetitionIsADraw) {
    session.ChangeLevel(Level::Expert);
    session.ChangeRules(AntichessRules());
    session.New();
    // The starting position counts as its own first occurrence. Each round of knight moves out and
    // back restores it once, so the second round brings the third occurrence, and no box may
    // appear before its last move.
    for (int round = 0; round < 2; ++round) {
        Clicks("g1", "f3");
        computer.AnswerOnline("g8f6");
        ASSERT_TRUE(listener.boxes.empty());
        Clicks("f3", "g1");
        computer.AnswerOnline("f6g8");
    }
    ASSERT_EQ(listener.boxes, std::vector<std::string>{"Draw."});
    EXPECT_EQ(session.Record().Game().Result(), DrawnGame);
    EXPECT_NE(session.GamePgn("2027.01.04").find("1/2-1/2"), std::string::npos);
}

TEST_F(OnlineGameTest, FiftyMovesWithoutCaptureOrPawnMoveDraw) {
    SetUp(AntichessRules(), "7k/8/8/8/8/8/8/K7 w - - 99 80");
    // The FEN starts the halfmove count at 99, so this one king step brings it to 100, fifty moves
    // by each side. The draw comes on the player's move, without a reply.
    Clicks("a1", "a2");
    EXPECT_EQ(listener.boxes, std::vector<std::string>{"Draw."});
}

TEST_F(OnlineGameTest, WhoWinsWithoutAMoveDependsOnTheRules) {
    // After Nc3 Black's pawns are all blocked: Black, the computer, has no move.
    const char* threeToTwo = "8/8/8/8/p1p5/p7/P7/3N4 w - - 0 1";
    const char* twoToTwo = "8/8/8/8/2p5/p7/P7/3N4 w - - 0 1";
    struct Case {
        Rules rules;
        const char* fen;
        const char* box;
    };
    // Black is blocked in each case. Against White's knight and pawn it has three pawns in the
    // first position and two in the second, so under Suicide rules the count goes 3 to 2, then 2
    // to 2.
    const Case cases[] = {{AntichessRules(), threeToTwo, "I won!"},
                          {SuicideRules(), threeToTwo, "You won!"}, // more pieces lose
                          {SuicideRules(), twoToTwo, "Draw."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // Cleared before the set-up, not after, so a box wrongly shown for the pasted position
        // would also fail the case.
        listener.boxes.clear();
        SetUp(c.rules, c.fen);
        Clicks("d1", "c3");
        EXPECT_EQ(listener.boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(session.IsReplyOwed());
    }
}

TEST_F(OnlineGameTest, UndoAndRedoKeepCastlingRights) {
    SetUp(GiveawayRules(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    Clicks("h1", "g1");
    computer.AnswerOnline("a8b8");
    const std::string after = Fen();
    // The rook leaving h1 costs White K and the rook leaving a8 costs Black q, so Qk remains. Undo
    // takes back both moves and must restore rights and counters alike.
    EXPECT_EQ(after, "1r2k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K1R1 w Qk - 2 2");
    session.Undo();
    EXPECT_EQ(Fen(), "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    session.Redo();
    EXPECT_EQ(Fen(), after);
}

TEST_F(OnlineGameTest, TheClassicLevelsSearchTheOnlineMoves) {
    // Easy answers at once, with a move the online rules allow: the en passant capture that
    // the compulsory capture leaves Black.
    SetUp(AntichessRules(), "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", Level::Easy);
    // The double step passes Black's pawn on d4, whose capture on e3 is then Black's only legal
    // move, so the expected reply does not depend on how the search judges positions.
    Clicks("e2", "e4");
    EXPECT_FALSE(session.IsReplyOwed());
    EXPECT_EQ(LastMove(), "d4e3");
}

TEST_F(OnlineGameTest, AutoplayOpensWithWhite) {
    session.ChangeRules(AntichessRules());
    session.Autoplay();
    // One tick plays one move, so Black being next to move shows that White opened.
    session.Tick();
    ASSERT_EQ(session.Record().Game().FullMoves().size(), 1u);
    EXPECT_EQ(session.Record().CurrentVariant().sideToMove, Side1);
}

TEST_F(OnlineGameTest, PastedFenKeepsItsCastlingAndEnPassant) {
    SetUp(GiveawayRules(), "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
    EXPECT_EQ(session.PositionFen(), "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3");
}

TEST_F(OnlineGameTest, RulesChosenBeforeTheFirstMoveAreTheGames) {
    // Giveaway chosen at the start castles in the game that is on the board already.
    session.ChangeRules(GiveawayRules());
    // No new game was started: the change of rules alone gives the untouched starting position its
    // castling rights, and the next change takes them away.
    EXPECT_EQ(session.PositionFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    session.ChangeRules(AntichessRules());
    EXPECT_EQ(session.PositionFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    Clicks("e2", "e3");
    // Once moved, a change of rules leaves the game's start as it was.
    session.ChangeRules(GiveawayRules());
    EXPECT_EQ(WriteVariantFen(session.Record().Game().VariantStart()),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
}

// An online site's Antichess game, stopped after a pawn became a king, with an en passant
// capture on move 3.
constexpr const char* SiteGame = R"([Event "Rated Antichess game"]
[Site "https://lichess.org/k3TqPz8W"]
[Variant "Antichess"]
[Result "*"]

1. e4 h6 2. e5 d5 3. exd6 Qxd6 4. Nh3 Qxd2 5. Nxd2 Bxh3 6. gxh3 Na6 7. Bxa6 bxa6 8. a4 c6
9. Rf1 Nf6 10. h4 a5 11. Nb1 g5 12. Bxg5 hxg5 13. hxg5 Rxh2 14. gxf6 Rxf2 15. fxe7 Rxf1
16. exf8=K *
)";

TEST_F(OnlineGameTest, AnOnlineSitesGameOpensWholeAndPlaysOn) {
    session.ChangeLevel(Level::Expert);
    ASSERT_EQ(session.Open(SiteGame).kind, SetUpOutcome::SetUp);
    EXPECT_EQ(session.OnlineRulesInForce(), AntichessRules());
    // Fifteen full moves and White's sixteenth make 31, so Black, the computer, is to move and
    // owes a reply.
    EXPECT_EQ(session.Record().Game().Moves().size(), 31u);
    EXPECT_EQ(session.GetBoard().cell[5][0], Side2 * 10 + King); // the king made on f8
    ASSERT_TRUE(session.IsReplyOwed());
    // Black's rook takes the king on e1 like any other piece, and the game goes on with the queen
    // taking back.
    computer.AnswerOnline("f1e1");
    Clicks("d1", "e1");
    const std::string pgn = session.GamePgn("2027.01.04");
    EXPECT_NE(pgn.find("[Variant \"Antichess\"]"), std::string::npos);
    EXPECT_NE(pgn.find("3. exd6 Qxd6"), std::string::npos);
    EXPECT_NE(pgn.find("16. exf8=K Rxe1 17. Qxe1"), std::string::npos);
}

TEST_F(OnlineGameTest, ClassicRulesAgainLeaveTheOnlineRecord) {
    session.ChangeRules(AntichessRules());
    session.New();
    EXPECT_EQ(session.RulesInForce(), AntichessRules());
    session.ChangeRules(KingMustDieRules());
    EXPECT_FALSE(session.OnlineRulesInForce());
    EXPECT_EQ(session.RulesInForce(), KingMustDieRules());
    session.New();
    // Checked only after New, because it asks about the rules held by the game in the record,
    // while the checks above ask about those in force in the session.
    EXPECT_FALSE(session.Record().Game().OnlineGameRules());
    Play("e3");
    EXPECT_EQ(Sans().front(), "e3");
}

} // namespace
