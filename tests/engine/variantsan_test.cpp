// The online games' moves in SAN: castling, en passant, every promotion and disambiguation
// written and read back; the other spellings other programs use read; what is no move refused.
#include "engine/notation/variantmoves.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/variantmovegen.h"

namespace {

VariantPosition Position(const char* fen) {
    auto read = ReadVariantFen(fen);
    if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
    return std::holds_alternative<VariantPosition>(read) ? std::get<VariantPosition>(read)
                                                         : VariantPosition{};
}

// Black and White castle both ways; the king's step beside castling.
constexpr const char* BothCastle = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
constexpr const char* BlackCastles = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1";
// A king made from a pawn on g2 and the king on e1 both step to f1; e1 castles to g1.
constexpr const char* TwoKings = "4k3/8/8/8/8/8/6K1/4K2R w K - 0 1";
// Black has just played d7-d5 beside the pawns on c5 and e5; White's only moves take on d6.
constexpr const char* TwoTakeEnPassant = "4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 2";
constexpr const char* BlackTakesEnPassant = "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1";
constexpr const char* Promotes = "8/4P3/8/8/8/8/k7/7K w - - 0 1";
constexpr const char* PromotesTaking = "3r4/4P3/8/8/8/8/k7/7K w - - 0 1";
constexpr const char* BlackPromotes = "7k/8/8/8/8/8/1p6/7K b - - 0 1";
// Each of the three queens reaches b2; a1 shares its file with a3 and its rank with c1.
constexpr const char* ThreeQueens = "4k3/8/8/8/8/Q7/8/Q1Q4K w - - 0 1";
// Both knights take on d2, which a capture must.
constexpr const char* KnightsTake = "4k3/8/8/8/8/8/3p4/1N3N1K w - - 0 1";

struct SanCase {
    const char* fen;
    Rules rules;
    const char* move; // long algebraic
    const char* san;
};

TEST(VariantSanTest, WritesTheMoveAndReadsItBack) {
    const SanCase cases[] = {
        {BothCastle, GiveawayRules(), "e1g1", "O-O"},
        {BothCastle, GiveawayRules(), "e1c1", "O-O-O"},
        {BothCastle, GiveawayRules(), "e1f1", "Kf1"},
        {BlackCastles, GiveawayRules(), "e8g8", "O-O"},
        {BlackCastles, GiveawayRules(), "e8c8", "O-O-O"},
        {TwoKings, GiveawayRules(), "e1g1", "O-O"},
        {TwoKings, GiveawayRules(), "e1f1", "Kef1"},
        {TwoKings, GiveawayRules(), "g2f1", "Kgf1"},
        {TwoKings, GiveawayRules(), "g2g1", "Kg1"}, // castling is no rival
        {TwoTakeEnPassant, AntichessRules(), "e5d6", "exd6"},
        {TwoTakeEnPassant, AntichessRules(), "c5d6", "cxd6"},
        {BlackTakesEnPassant, SuicideRules(), "d4e3", "dxe3"},
        {Promotes, AntichessRules(), "e7e8q", "e8=Q"},
        {Promotes, AntichessRules(), "e7e8r", "e8=R"},
        {Promotes, AntichessRules(), "e7e8b", "e8=B"},
        {Promotes, AntichessRules(), "e7e8n", "e8=N"},
        {Promotes, AntichessRules(), "e7e8k", "e8=K"},
        {PromotesTaking, SuicideRules(), "e7d8n", "exd8=N"},
        {PromotesTaking, SuicideRules(), "e7d8k", "exd8=K"},
        {BlackPromotes, GiveawayRules(), "b2b1r", "b1=R"},
        {BlackPromotes, GiveawayRules(), "b2b1k", "b1=K"},
        {ThreeQueens, AntichessRules(), "a1b2", "Qa1b2"},
        {ThreeQueens, AntichessRules(), "a3b2", "Q3b2"},
        {ThreeQueens, AntichessRules(), "c1b2", "Qcb2"},
        {KnightsTake, AntichessRules(), "b1d2", "Nbxd2"},
        {KnightsTake, AntichessRules(), "f1d2", "Nfxd2"},
        // The classic rules through the same functions: a queen, and the same SAN as SanMove.
        {Promotes, AllMustDieRules(), "e7e8q", "e8=Q"},
    };
    for (const SanCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        const VariantPosition at = Position(c.fen);
        const std::optional<VariantMove> move = ParseVariantMove(at, c.rules, c.move);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(VariantSanMove(at, c.rules, *move), c.san);
        EXPECT_EQ(ParseVariantSan(at, c.rules, c.san), move);
        EXPECT_EQ(ParseVariantSan(at, c.rules, c.move), move) << "long algebraic too";
    }
}

TEST(VariantSanTest, TheClassicRulesGiveTheClassicSan) {
    const VariantPosition at = Position(ThreeQueens);
    VariantMoveList moves;
    GenerateVariantMoves(at, KingMustDieRules(), &moves);
    for (const VariantMove& m : moves)
        EXPECT_EQ(VariantSanMove(at, KingMustDieRules(), m),
                  SanMove(at.board, at.sideToMove, m.Packed()));
}

struct ParseCase {
    const char* fen;
    Rules rules;
    const char* text;
    const char* move; // long algebraic; "" when refused
};

TEST(VariantSanTest, ReadsOtherSpellingsAndRefusesWhatIsNoMoveHere) {
    const ParseCase cases[] = {
        {BothCastle, GiveawayRules(), "0-0", "e1g1"},
        {BothCastle, GiveawayRules(), "0-0-0", "e1c1"},
        {BothCastle, GiveawayRules(), "O-O+", "e1g1"},
        {BothCastle, GiveawayRules(), " O-O-O!? ", "e1c1"},
        {BothCastle, GiveawayRules(), "e1-g1", "e1g1"},
        {BothCastle, GiveawayRules(), "Kg1", ""}, // castling is not the king's step
        {BothCastle, AntichessRules(), "O-O", ""},
        {BothCastle, AntichessRules(), "e1g1", ""},
        {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w Qkq - 0 1", GiveawayRules(), "O-O", ""},
        {TwoKings, GiveawayRules(), "Kf1", ""}, // both kings go there
        {TwoTakeEnPassant, AntichessRules(), "ed6", "e5d6"},
        {TwoTakeEnPassant, AntichessRules(), "exd6#", "e5d6"},
        {TwoTakeEnPassant, AntichessRules(), "xd6", ""},
        {TwoTakeEnPassant, AntichessRules(), "Kd2", ""}, // a capture is compulsory
        {Promotes, AntichessRules(), "e8N", "e7e8n"},
        {Promotes, AntichessRules(), "e8k", "e7e8k"},
        {Promotes, AntichessRules(), "e8=q", "e7e8q"},
        {Promotes, AntichessRules(), "e7e8K", "e7e8k"},
        {Promotes, AntichessRules(), "e8=N?!", "e7e8n"},
        {Promotes, AntichessRules(), "e8", ""}, // which piece?
        {Promotes, AntichessRules(), "e8=P", ""},
        {Promotes, AntichessRules(), "e8=X", ""},
        {Promotes, AntichessRules(), "Kg1", "h1g1"},
        {Promotes, AntichessRules(), "Kg1=Q", ""},
        {Promotes, AllMustDieRules(), "e8", "e7e8q"},
        {Promotes, AllMustDieRules(), "e8=K", ""},
        {PromotesTaking, SuicideRules(), "e8=N", ""}, // a capture is compulsory
        {ThreeQueens, AntichessRules(), "Qb2", ""},
        {ThreeQueens, AntichessRules(), "Qab2", ""},
        {ThreeQueens, AntichessRules(), "Q1b2", ""}, // a1 and c1
        {ThreeQueens, AntichessRules(), "Qc1b2", "c1b2"},
        {ThreeQueens, AntichessRules(), "", ""},
        {ThreeQueens, AntichessRules(), "O-O", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " '" + c.text + "'");
        const VariantPosition at = Position(c.fen);
        const std::optional<VariantMove> read = ParseVariantSan(at, c.rules, c.text);
        EXPECT_EQ(read ? VariantMoveName(*read) : std::string(), c.move);
    }
}

} // namespace
