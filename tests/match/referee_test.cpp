// The match tool's referee against the engine's perft figures, and the draws and wins it rules.
#include "tools/match/referee.h"

#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/rulesnames.h"
#include "engine/rules/settings.h"
#include "tools/match/elo.h"
#include "tools/match/openings.h"

namespace {

// Leaves of the referee's own game tree: a game it ends has no children.
std::uint64_t RefereePerft(const Referee& referee, int depth) {
    // Depth 0 counts the position itself as one leaf. The loop below stops at depth 1, so this
    // answers only a caller that asks for depth 0 outright.
    if (depth == 0) return 1;
    std::uint64_t leaves = 0;
    for (PackedMove move : referee.LegalMoves()) {
        Referee child = referee;
        EXPECT_TRUE(child.Play(move));
        // On the last ply a move counts as a leaf even if it ends the game. Earlier than that, an
        // ended game adds nothing, because it has no replies to count.
        if (depth == 1)
            ++leaves;
        else if (child.Result() == Outcome::Running)
            leaves += RefereePerft(child, depth - 1);
    }
    return leaves;
}

// A FEN that fails to read is reported first with its text; std::get then throws, so the test
// stops there instead of going on with a made-up position.
Referee FromFen(const std::string& fen, int variant) {
    const auto read = ReadFen(fen);
    EXPECT_TRUE(std::holds_alternative<FenPosition>(read)) << fen;
    const FenPosition p = std::get<FenPosition>(read);
    return Referee(p.board, p.sideToMove, variant);
}

// The two variants agree at depth 4, where a king taken on the last ply is still one leaf. At
// depth 5 after e2e4 they part: 2173605 - 2173452 = 153 leaves are replies to a king's capture,
// which AllMustDie plays on from and KingMustDie does not.
TEST(Referee, AgreesWithThePerftFigures) {
    const struct {
        const char* name;
        bool afterE4;
        int variant;
        int depth;
        std::uint64_t leaves;
    } cases[] = {
        {"StartKing4", false, KingMustDie, 4, 153299},
        {"StartAll4", false, AllMustDie, 4, 153299},
        {"AfterE4King4", true, KingMustDie, 4, 133603},
        {"AfterE4King5", true, KingMustDie, 5, 2173452},
        {"AfterE4All5", true, AllMustDie, 5, 2173605}, // kings fall from ply 5 on
    };
    for (const auto& c : cases) {
        Board start;
        SetStartPosition(&start);
        Referee referee(start, Side2, c.variant);
        if (c.afterE4) {
            // Squares are given as file and row, both from 0, with row 0 at Black's back rank: (4,
            // 6) to (4, 4) is e2e4. The depth is counted from the position after it, with Side1 to
            // move.
            ASSERT_TRUE(referee.Play(MakeMove(4, 6, 4, 4)));
        }
        EXPECT_EQ(RefereePerft(referee, c.depth), c.leaves) << c.name;
    }
}

TEST(Referee, RefusesWhatTheRulesDoNotAllow) {
    Referee referee =
        FromFen("rnbqkbnr/p1pppppp/8/1p6/8/4P3/PPPP1PPP/RNBQKBNR w - - 0 2", KingMustDie);
    // This is e3e4, an ordinary pawn step that is refused only because the bishop on f1 can take
    // on b5.
    EXPECT_FALSE(referee.Play(MakeMove(4, 5, 4, 4))) << "the capture on b5 is compulsory";
    EXPECT_FALSE(referee.Play(MakeMove(0, 0, 0, 3))) << "not White's piece";
    // A refused move must leave the game as it was, so neither attempt counts as a ply and White
    // can still make the capture f1b5 next.
    EXPECT_EQ(referee.Plies(), 0);
    EXPECT_TRUE(referee.Play(MakeMove(5, 7, 1, 3)));
    EXPECT_EQ(referee.SideToMove(), Side1);
}

TEST(Referee, EndsTheGameAsTheRulesSay) {
    const struct {
        const char* name;
        const char* fen;
        int variant;
        Outcome outcome;
        const char* reason;
    } cases[] = {
        {"KingGoneWinsForItsSide", "8/8/8/8/8/8/P7/k7 w - - 0 1", KingMustDie, Outcome::Side2Wins,
         "pieces gone"},
        {"KingGoneIsNothingWhenAllMustDie", "8/8/8/8/8/8/P7/k7 w - - 0 1", AllMustDie,
         Outcome::Running, ""},
        {"AllGoneWins", "8/8/8/8/8/8/8/k7 w - - 0 1", AllMustDie, Outcome::Side2Wins,
         "pieces gone"},
        {"NoMoveWinsForTheSideToMove", "k7/8/8/8/8/p7/P7/8 w - - 0 1", AllMustDie,
         Outcome::Side2Wins, "no move"},
    };
    for (const auto& c : cases) {
        // No move is played here: the referee has to rule on the position it is built with.
        const Referee referee = FromFen(c.fen, c.variant);
        EXPECT_EQ(referee.Result(), c.outcome) << c.name;
        EXPECT_EQ(referee.Reason(), c.reason) << c.name;
        // An ended game offers no moves even where a piece could still step. In the first case
        // White's pawn could go from a2 to a3, but the list has to be empty.
        EXPECT_EQ(referee.LegalMoves().empty(), c.outcome != Outcome::Running) << c.name;
    }
}

TEST(Referee, DrawsAtTheThirdRepetition) {
    // Two knights shuffle: the start comes back after four plies, the third time after eight.
    Referee referee = FromFen("n7/8/8/8/8/8/8/N7 w - - 0 1", AllMustDie);
    // The knights go a1b3, a8b6, b3a1, b6a8. Neither ever attacks the other, so no compulsory
    // capture breaks the cycle.
    const PackedMove shuffle[] = {MakeMove(0, 7, 1, 5), MakeMove(0, 0, 1, 2), MakeMove(1, 5, 0, 7),
                                  MakeMove(1, 2, 0, 0)};
    for (int ply = 0; ply < 8; ++ply) {
        // Checked before each ply, so a draw ruled too early, such as at the second occurrence
        // after ply 4, fails here. The starting position counts as the first occurrence.
        ASSERT_EQ(referee.Result(), Outcome::Running) << ply;
        ASSERT_TRUE(referee.Play(shuffle[ply % 4]));
    }
    EXPECT_EQ(referee.Result(), Outcome::Draw);
    EXPECT_EQ(referee.Reason(), "threefold repetition");
}

// True when the side to move can keep the game going to the limit (no capture forced on it
// that ends it).
bool HasQuietReply(const Referee& referee) {
    for (PackedMove move : referee.LegalMoves()) {
        Referee trial = referee;
        trial.Play(move);
        // A reply that reaches the ply limit counts too, since by then the game is no longer
        // Running although it lasted long enough.
        if (trial.Result() == Outcome::Running || trial.Plies() == Referee::MaxPlies) return true;
    }
    return false;
}

TEST(Referee, DrawsAGameStillRunningAfter300Plies) {
    // Two kings wander behind a wall of blocked pawns, each ply to the position seen least so
    // far, so that no position comes a third time before the limit.
    Referee referee = FromFen("4k3/8/8/p1p1p1p1/P1P1P1P1/8/8/4K3 w - - 0 1", KingMustDie);
    // Counts how often the walk below has arrived at each position; looking up a new one enters it
    // with 0.
    std::map<std::string, int> seen;
    // The board's raw bytes, taken with an explicit length so that zero bytes don't cut the string
    // short. The side to move is added because the same board with the other side to move is a
    // different position.
    const auto key = [](const Referee& r) {
        return std::string(reinterpret_cast<const char*>(&r.Position()), sizeof(Board)) +
               char('0' + r.SideToMove());
    };
    while (referee.Result() == Outcome::Running) {
        std::optional<Referee> best;
        for (PackedMove move : referee.LegalMoves()) {
            Referee trial = referee;
            trial.Play(move);
            // Looking one reply ahead keeps a king from stepping where the other side would be
            // forced to take it and end the game. Among equally rare positions the first one found
            // stays.
            if (trial.Result() == Outcome::Running && HasQuietReply(trial) &&
                (!best || seen[key(trial)] < seen[key(*best)]))
                best = trial;
            // The move that reaches the limit leaves a drawn game, not a running one, so the
            // condition above would turn it down and the walk would get stuck one ply short.
            if (trial.Plies() == Referee::MaxPlies && trial.Result() == Outcome::Draw) best = trial;
        }
        ASSERT_TRUE(best) << "stuck after " << referee.Plies() << " plies";
        referee = *best;
        ++seen[key(referee)];
    }
    EXPECT_EQ(referee.Result(), Outcome::Draw);
    EXPECT_EQ(referee.Plies(), Referee::MaxPlies);
    // Repetition is a draw as well, so only the reason shows that the limit ended this game.
    EXPECT_EQ(referee.Reason(), "300 plies");
}

TEST(Referee, ForfeitGivesTheGameToTheOtherSide) {
    Board start;
    SetStartPosition(&start);
    Referee referee(start, Side2, KingMustDie);
    // The side to move is the one that forfeits: White, Side2, at the start. The reason given is
    // kept word for word.
    referee.Forfeit("illegal move e2e5");
    EXPECT_EQ(referee.Result(), Outcome::Side1Wins);
    EXPECT_EQ(referee.Reason(), "illegal move e2e5");
}

// Scores are wins, draws and losses, a draw being half a point: 60 + 30/2 = 75 of 100, the same as
// 75 wins. That share is odds of 3 to 1, and 400 * log10(3) is about 190.8. A score of all wins or
// all losses has no finite estimate, and its text carries no interval.
TEST(Elo, EstimatesFromTheScore) {
    const struct {
        MatchScore score;
        const char* text;
    } cases[] = {
        {{50, 0, 50}, "+0.0 +- 69.0"},    // even: the interval alone
        {{75, 0, 25}, "+190.8 +- 81.2"},  // three points in four
        {{60, 30, 10}, "+190.8 +- 62.0"}, // the same share with draws: a narrower interval
        {{10, 0, 0}, "+inf"},
        {{0, 0, 10}, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EloText(EstimateElo(c.score)), c.text);
}

TEST(Openings, TheGeneratedSetIsAHundredRunningGames) {
    // The committed file is this set: match_openings_file_is_the_generated_set checks it.
    const auto read = ReadOpenings(RandomOpenings(100, 11));
    // The reader hands back either the openings or one error text, so holding the vector means
    // that no line was refused.
    ASSERT_TRUE(std::holds_alternative<std::vector<Opening>>(read));
    EXPECT_EQ(std::get<std::vector<Opening>>(read).size(), 100u);
}

TEST(Openings, RefusesAMoveNotAllowedOrAnEndedGame) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"e2e3 b7b5 e3e4\n", "openings: line 1: e3e4 is not allowed"},
        {"# a comment\n\ne2e4 e7e5 e4e5\n", "openings: line 3: e4e5 is not allowed"},
        {"# nothing\n", "openings: none given"},
    };
    for (const auto& c : cases) {
        const auto read = ReadOpenings(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        EXPECT_EQ(std::get<std::string>(read), c.error);
    }
}

// Castling is written as the king's two-square step and en passant as a plain pawn move, so the
// reader has to tell the kind of move from the position.
TEST(Openings, ReadUnderTheOnlineRulesWithTheirOwnMoves) {
    const struct {
        const char* rules;
        const char* text;
        std::size_t moves;
        MoveKind last;
    } cases[] = {
        {"giveaway", "e2e3 e7e6 f1e2 f8e7 g1f3 g8f6 e1g1\n", 7, MoveKind::Castling},
        {"antichess", "# en passant, the only capture and so a must\ne2e4 h7h6 e4e5 d7d5 e5d6",
         5, MoveKind::EnPassant},
        {"suicide", "\n  e2e3 # the rest is a comment: b7b5\n", 1, MoveKind::Normal},
    };
    for (const auto& c : cases) {
        const auto read = ReadVariantOpenings(c.text, *OnlineRulesNamed(c.rules));
        // The message is evaluated only on failure, when the variant holds the error text;
        // otherwise this std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::vector<VariantOpening>>(read))
            << c.text << ": " << std::get<std::string>(read);
        const auto& openings = std::get<std::vector<VariantOpening>>(read);
        ASSERT_EQ(openings.size(), 1u) << c.text;
        // This has to stop the test on a mismatch, because back() below needs at least one move.
        ASSERT_EQ(openings[0].moves.size(), c.moves) << c.text;
        EXPECT_EQ(openings[0].moves.back().kind, c.last) << c.text;
    }
}

// The castling line is the one giveaway accepts above, so the refusal comes from the rules in
// force. In the repetition case each move is allowed, but the starting layout stands after plies
// 0, 4 and 8, so the error names the line and no move.
TEST(Openings, RefusesUnderTheOnlineRulesAMoveNotAllowedOrAnEndedGame) {
    const struct {
        const char* rules;
        const char* text;
        const char* error;
    } cases[] = {
        {"antichess", "e2e3 e7e6 f1e2 f8e7 g1f3 g8f6 e1g1\n",
         "openings: line 1: e1g1 is not allowed"}, // no castling in Antichess
        {"antichess", "e2e4\ne2e4 d7d5 g1f3\n",
         "openings: line 2: g1f3 is not allowed"}, // exd5 is a must
        // The initial layout comes back the third time: a draw.
        {"antichess", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8\n",
         "openings: line 1 ends the game"},
        {"suicide", "# nothing\n", "openings: none given"},
    };
    for (const auto& c : cases) {
        const auto read = ReadVariantOpenings(c.text, *OnlineRulesNamed(c.rules));
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        EXPECT_EQ(std::get<std::string>(read), c.error);
    }
    // Our rules know no en passant.
    const auto classic = ReadOpenings("e2e4 h7h6 e4e5 d7d5 e5d6\n");
    // The antichess case above ends in the same capture; here d6 is just an empty square that a
    // pawn cannot move to diagonally.
    ASSERT_TRUE(std::holds_alternative<std::string>(classic));
    EXPECT_EQ(std::get<std::string>(classic), "openings: line 1: e5d6 is not allowed");
}

} // namespace
