// The online games' special cases: en passant as a compulsory capture, promotions to each
// allowed piece, castling under Giveaway alone, what making a special move leaves, the end of
// the game by the no-move rules, the fifty-move rule and threefold repetition.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"

namespace {

// Checks the rules on small positions, from the move list through making a move to the end of the
// game. Fen and Named turn the text of a case into a position and its rules; the tables then feed
// move generation, make and unmake, and GameEndOf. The repetition tests play whole moves and
// collect position keys, which GameEndOf needs besides the position, since a position alone does
// not tell how often it has stood.
VariantPosition Fen(const char* text) {
    auto read = ReadVariantFen(text);
    // ADD_FAILURE is used because the ASSERT macros return without a value and so fit only void
    // functions. The test is marked as failed and runs on with a default position.
    if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    return std::holds_alternative<VariantPosition>(read) ? std::get<VariantPosition>(read)
                                                         : VariantPosition{};
}

// "king" and "all" are this test's own short names for the two classic games. Any other name goes
// to OnlineRulesNamed and its result is dereferenced at once, so a case must use a name known
// there.
Rules Named(std::string_view name) {
    if (name == "king") return KingMustDieRules();
    if (name == "all") return AllMustDieRules();
    return *OnlineRulesNamed(name);
}

// Collects the moves as text in a set, so a case depends neither on the order of generation nor on
// a move being listed once or twice.
std::set<std::string> MoveNamesOf(const VariantPosition& p, const Rules& rules) {
    VariantMoveList list;
    GenerateVariantMoves(p, rules, &list);
    std::set<std::string> names;
    for (const VariantMove& m : list)
        names.insert(VariantMoveName(m));
    return names;
}

struct MoveListCase {
    // The constructor lets a case leave out the trailing lists. In the initializers the name
    // outside the parentheses is the member and the one inside is the parameter, so std::move
    // empties the parameter.
    MoveListCase(const char* name, const char* rules, const char* fen, std::set<std::string> moves,
                 std::vector<std::string> has = {}, std::vector<std::string> hasNot = {})
        : name(name), rules(rules), fen(fen), moves(std::move(moves)), has(std::move(has)),
          hasNot(std::move(hasNot)) {}
    const char* name;
    const char* rules;
    const char* fen;
    std::set<std::string> moves; ///< the whole list when not empty
    std::vector<std::string> has, hasNot;
};

// GoogleTest finds PrintTo through the namespace of the type and then shows the case by its name
// instead of dumping its bytes.
void PrintTo(const MoveListCase& c, std::ostream* os) { *os << c.name; }

class VariantMoveListTest : public ::testing::TestWithParam<MoveListCase> {};

TEST_P(VariantMoveListTest, ListsTheseMoves) {
    const MoveListCase& c = GetParam();
    const std::set<std::string> moves = MoveNamesOf(Fen(c.fen), Named(c.rules));
    // An empty set means that the case does not state the whole list, so an empty list of moves
    // cannot be expected this way. The has and hasNot lists are checked either way.
    if (!c.moves.empty()) {
        EXPECT_EQ(moves, c.moves);
    }
    for (const std::string& m : c.has)
        EXPECT_TRUE(moves.count(m)) << m << " missing";
    for (const std::string& m : c.hasNot)
        EXPECT_FALSE(moves.count(m)) << m << " listed";
}

// White has just played e2e4 beside the pawn on d4. Nothing else of Black's can capture, so where
// en passant exists the whole list is d4e3.
constexpr const char* EnPassantOnly = "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - e3 0 3";
// The same board without the e3 square: no capture is left, and quiet moves such as d4d3 become
// legal.
constexpr const char* NoEnPassantSquare =
    "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - - 0 3";
// White has nothing but the pawn on e7, with e8 empty, so the whole list consists of promotions.
constexpr const char* Promotion = "8/4P3/8/8/8/8/8/k7 w - - 0 1";
// Nothing stands between king and rooks, and White has no capture that would rule castling out.
constexpr const char* BothWings = "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1";

// After the FEN come the whole list, the moves that must be there and those that must not; {}
// leaves a list unchecked. Castling is no escape from a capture: with a black pawn on d2 the only
// move is e1d2. An attacked square does not prevent it, though: the rook on f8 looks down on f1
// and e1g1 is still listed. The names become test names, so they must be unique within the suite
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantMoveListTest,
    ::testing::Values(
        MoveListCase{"EnPassantIsTheCompulsoryCapture", "antichess", EnPassantOnly, {"d4e3"}},
        MoveListCase{"EnPassantWhereTheOtherPawnStandsBeside",
                     "suicide",
                     "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 2",
                     {"d5c6"}},
        MoveListCase{"NoEnPassantWithoutItsSquare",
                     "antichess",
                     NoEnPassantSquare,
                     {},
                     {"d4d3", "e7e5"},
                     {"d4e3"}},
        MoveListCase{"NoEnPassantInTheClassicGame", "all", EnPassantOnly, {}, {"d4d3"}, {"d4e3"}},
        MoveListCase{"PromotionToAnyPieceAndAKing",
                     "antichess",
                     Promotion,
                     {"e7e8q", "e7e8r", "e7e8b", "e7e8n", "e7e8k"}},
        MoveListCase{"SuicidePromotesToAKingToo", "suicide", Promotion, {}, {"e7e8k"}},
        MoveListCase{"ClassicPromotionToAQueenOnly", "king", Promotion, {"e7e8q"}},
        MoveListCase{"PromotionsByCaptureOnly",
                     "giveaway",
                     "3rk3/4P3/8/8/8/8/8/8 w - - 0 1",
                     {"e7d8q", "e7d8r", "e7d8b", "e7d8n", "e7d8k"}},
        MoveListCase{"GiveawayCastlesOnBothWings", "giveaway", BothWings, {}, {"e1g1", "e1c1"}},
        MoveListCase{
            "AntichessNeverCastles", "antichess", BothWings, {}, {"e1f1"}, {"e1g1", "e1c1"}},
        MoveListCase{"SuicideNeverCastles", "suicide", BothWings, {}, {}, {"e1g1", "e1c1"}},
        MoveListCase{"CastlingThroughAnAttackedSquare",
                     "giveaway",
                     "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1",
                     {},
                     {"e1g1", "e1c1"}},
        MoveListCase{"CastlingNeedsEmptySquaresBetween",
                     "giveaway",
                     "4k3/8/8/8/8/8/8/RN2K1NR w KQ - 0 1",
                     {},
                     {},
                     {"e1g1", "e1c1"}},
        MoveListCase{"CastlingNeedsItsRight",
                     "giveaway",
                     "4k3/8/8/8/8/8/8/R3K2R w K - 0 1",
                     {},
                     {"e1g1"},
                     {"e1c1"}},
        MoveListCase{
            "BlackCastles", "giveaway", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {}, {"e8g8", "e8c8"}},
        MoveListCase{"NoCastlingWhenACaptureIsCompulsory",
                     "giveaway",
                     "4k3/8/8/8/8/8/3p4/R3K2R w KQ - 0 1",
                     {"e1d2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The position after the move is a full FEN, so a case also pins the side to move, the castling
// rights, the en passant square and both counters.
struct MadeMoveCase {
    const char* name;
    const char* rules;
    const char* before;
    const char* move;
    const char* after;
};

void PrintTo(const MadeMoveCase& c, std::ostream* os) { *os << c.name; }

class VariantMakeTest : public ::testing::TestWithParam<MadeMoveCase> {};

TEST_P(VariantMakeTest, LeavesThisPositionAndTakesItBack) {
    const MadeMoveCase& c = GetParam();
    VariantPosition p = Fen(c.before);
    const VariantPosition before = p;
    // The text is parsed against the position and the rules, so a move that they forbid gives no
    // value. The assertion has to stop the test there, because the move is dereferenced next.
    const auto move = ParseVariantMove(p, Named(c.rules), c.move);
    ASSERT_TRUE(move.has_value()) << c.move << " is not allowed";
    const VariantUndo undo = MakeVariantMove(&p, *move);
    EXPECT_EQ(WriteVariantFen(p), c.after);
    // The undo record belongs to the move just made, so it is applied before anything else changes
    // the position. Comparing whole positions also catches a right or counter that was not
    // restored.
    UnmakeVariantMove(&p, undo);
    EXPECT_EQ(p, before);
}

// The counters can be followed by hand. Black's e8c8 turns "5 9" into "6 10": one more ply without
// a capture or pawn move, and a new move number because Black has moved. White's a1a8 turns KQkq
// into Kk, since the rook leaves a1 and takes the one on a8, and the capture resets the first
// counter to 0. The en passant square is written only if a pawn can take there, so e2e4 gives e3
// with a black pawn on d4 and "-" without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantMakeTest,
    ::testing::Values(
        MadeMoveCase{"EnPassantTakesThePawnBeside", "antichess", EnPassantOnly, "d4e3",
                     "rnbqkbnr/ppp1pppp/8/8/8/4p3/PPPP1PPP/RNBQKBNR w - - 0 4"},
        MadeMoveCase{"DoubleStepBesideAPawnGivesTheSquare", "antichess",
                     "rnbqkbnr/ppp1pppp/8/8/3p4/8/PPPPPPPP/RNBQKBNR w - - 0 3", "e2e4",
                     "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - e3 0 3"},
        MadeMoveCase{"DoubleStepWithNoPawnToTakeGivesNone", "antichess",
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1", "e2e4",
                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - - 0 1"},
        MadeMoveCase{"KingsideCastlingMovesTheRook", "giveaway", BothWings, "e1g1",
                     "4k3/8/8/8/8/8/8/R4RK1 b - - 1 1"},
        MadeMoveCase{"QueensideCastlingMovesTheRook", "giveaway", "r3k3/8/8/8/8/8/8/4K3 b q - 5 9",
                     "e8c8", "2kr4/8/8/8/8/8/8/4K3 w - - 6 10"},
        MadeMoveCase{"ARookMoveLosesItsWingsRight", "giveaway", BothWings, "h1h5",
                     "4k3/8/8/7R/8/8/8/R3K3 b Q - 1 1"},
        MadeMoveCase{"ACapturedRookTakesItsRightAlong", "giveaway",
                     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8",
                     "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1"},
        MadeMoveCase{"PromotionToAKing", "antichess", Promotion, "e7e8k",
                     "4K3/8/8/8/8/8/8/k7 b - - 0 1"},
        MadeMoveCase{"PromotionToAKnight", "suicide", Promotion, "e7e8n",
                     "4N3/8/8/8/8/8/8/k7 b - - 0 1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GameEndCase {
    const char* name;
    const char* rules;
    const char* fen;
    GameEnd end;
};

void PrintTo(const GameEndCase& c, std::ostream* os) { *os << c.name; }

class VariantGameEndTest : public ::testing::TestWithParam<GameEndCase> {};

// The fields are compared one by one, so a failure tells which one is wrong; the casts make the
// reasons print as numbers.
TEST_P(VariantGameEndTest, EndsSo) {
    const GameEndCase& c = GetParam();
    const GameEnd end = GameEndOf(Fen(c.fen), Named(c.rules));
    EXPECT_EQ(end.winner, c.end.winner);
    EXPECT_EQ(end.draw, c.end.draw);
    EXPECT_EQ(static_cast<int>(end.reason), static_cast<int>(c.end.reason));
}

// A default GameEnd stands for a game that goes on.
constexpr GameEnd Goes{};
constexpr GameEnd Draw(EndReason why) { return {NoSide, true, why}; }
// Side2 is White and Side1 is Black in these cases.
constexpr GameEnd Won(int side, EndReason why) { return {side, false, why}; }
// White to move with no move: pawns blocked, one piece each, or White fewer or more.
constexpr const char* BlockedEqual = "8/8/8/8/p7/P7/8/8 w - - 0 1";
// White has one blocked pawn against a pawn and a king.
constexpr const char* BlockedFewer = "8/8/8/8/p7/P7/8/7k w - - 0 1";
// White has three pawns against two: a2 and h3 face black pawns, and h2 is stuck behind h3.
constexpr const char* BlockedMore = "8/8/8/8/7p/p6P/P6P/8 w - - 0 1";

// With no move left, Antichess and Giveaway give the win to the side to move whatever the count,
// while Suicide compares the pieces: one against two wins, three against two loses, one against
// one draws. The fifty-move counter runs in plies, so 99 goes on and 100 draws. The last case has
// both a blocked side and a counter of 100, and the no-move result must come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantGameEndTest,
    ::testing::Values(GameEndCase{"AllPiecesLostWins", "antichess", "8/8/8/8/8/8/8/k7 w - - 0 1",
                                  Won(Side2, EndReason::Extinction)},
                      GameEndCase{"KingLostWinsTheClassicGame", "king",
                                  "8/8/8/8/8/8/8/Q6k b - - 0 1", Won(Side2, EndReason::Extinction)},
                      GameEndCase{"AKingLostIsNothingInAntichess", "antichess",
                                  "8/8/8/8/8/8/8/Q6k b - - 0 1", Goes},
                      GameEndCase{"NoMoveWinsInAntichess", "antichess", BlockedFewer,
                                  Won(Side2, EndReason::NoMove)},
                      GameEndCase{"NoMoveWinsEvenWithMorePiecesInGiveaway", "giveaway", BlockedMore,
                                  Won(Side2, EndReason::NoMove)},
                      GameEndCase{"SuicideNoMoveWithFewerPiecesWins", "suicide", BlockedFewer,
                                  Won(Side2, EndReason::NoMove)},
                      GameEndCase{"SuicideNoMoveWithMorePiecesLoses", "suicide", BlockedMore,
                                  Won(Side1, EndReason::NoMove)},
                      GameEndCase{"SuicideNoMoveWithAsManyDraws", "suicide", BlockedEqual,
                                  Draw(EndReason::NoMove)},
                      GameEndCase{"FiftyMovesDraw", "antichess", "8/8/8/8/8/8/8/k6K w - - 100 80",
                                  Draw(EndReason::FiftyMoves)},
                      GameEndCase{"OnePlyShortOfFiftyMovesGoesOn", "suicide",
                                  "8/8/8/8/8/8/8/k6K w - - 99 80", Goes},
                      GameEndCase{"TheClassicGameHasNoFiftyMoveRule", "all",
                                  "8/8/8/8/8/8/8/k6K w - - 100 80", Goes},
                      GameEndCase{"NoMoveOutranksFiftyMoves", "antichess",
                                  "8/8/8/8/p7/P7/8/8 w - - 100 80", Won(Side2, EndReason::NoMove)}),
    [](const auto& info) { return std::string(info.param.name); });

// Knights out and back twice: the initial position stands for the third time after 8 plies.
TEST(VariantRepetition, TheThirdTimeAPositionStandsDrawsUnderTheOnlineRulesOnly) {
    // Four plies bring both knights home, and no capture arises on the way, so the moves stay
    // legal under all five rule sets.
    const char* const shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (const char* name : {"antichess", "giveaway", "suicide", "king", "all"}) {
        SCOPED_TRACE(name);
        const Rules rules = Named(name);
        // The start depends on whether the rules castle. Knight moves leave the rights alone, so
        // the position really does come back.
        VariantPosition p = VariantStartPosition(rules.castling);
        std::vector<PositionKey> earlier;
        for (int ply = 1; ply <= 8; ++ply) {
            // The key is taken before the move, so the list never holds the position being judged.
            // After ply 8 the initial position is in it twice, from before plies 1 and 5, and the
            // current one makes three.
            earlier.push_back(KeyOf(p));
            MakeVariantMove(&p, *ParseVariantMove(p, rules, shuffle[(ply - 1) % 4]));
            const GameEnd end = GameEndOf(p, rules, earlier);
            // At each earlier ply, and under rules without the repetition rule, both checks below
            // demand that there is no draw.
            const bool third = ply == 8 && rules.threefoldRepetition;
            EXPECT_EQ(end.draw, third) << "ply " << ply;
            EXPECT_EQ(end.reason == EndReason::Repetition, third) << "ply " << ply;
        }
    }
}

TEST(VariantRepetition, KeysTellCastlingRightsAndATakeableEnPassantSquareApart) {
    // The next two positions each change one thing: White's queenside right, then the side to
    // move.
    const VariantPosition castle = Fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_NE(KeyOf(castle), KeyOf(Fen("r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1")));
    EXPECT_NE(KeyOf(castle), KeyOf(Fen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1")));
    // The boards are equal, and only the e3 square, which the pawn on d4 can take on, sets the
    // keys apart.
    EXPECT_NE(KeyOf(Fen(EnPassantOnly)), KeyOf(Fen(NoEnPassantSquare)));
    // The clocks and a square no pawn can take on are no part of the position.
    EXPECT_EQ(KeyOf(Fen("4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1")),
              KeyOf(Fen("4k3/8/8/8/4P3/8/8/4K3 b - - 7 30")));
}

} // namespace
