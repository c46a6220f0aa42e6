// Leaf counts of the online games' move trees. The counts were checked against an independent
// engine (Fairy-Stockfish, whose "antichess", "giveaway" and "suicide" are these rules, with
// "go perft N"); the test itself runs only our code.
#include "engine/rules/variantperft.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/notation/fen.h"
#include "engine/notation/rulesnames.h"

namespace {

struct VariantPerftCase {
    const char* name;
    const char* rules;
    const char* fen;
    int depth;
    std::uint64_t leaves;
};

void PrintTo(const VariantPerftCase& c, std::ostream* os) { *os << c.name; }

class VariantPerftTest : public ::testing::TestWithParam<VariantPerftCase> {};

TEST_P(VariantPerftTest, CountsTheseLeaves) {
    const VariantPerftCase& c = GetParam();
    auto read = ReadVariantFen(c.fen);
    ASSERT_TRUE(std::holds_alternative<VariantPosition>(read)) << std::get<std::string>(read);
    VariantPosition position = std::get<VariantPosition>(read);
    const VariantPosition before = position;
    EXPECT_EQ(VariantPerft(&position, *OnlineRulesNamed(c.rules), c.depth), c.leaves);
    EXPECT_EQ(position, before) << "every move is taken back";
}

constexpr const char* Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
constexpr const char* GiveawayStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Black's only capture is en passant, which is then compulsory.
constexpr const char* EnPassantOnly = "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b - e3 0 3";
// En passant beside the castling rights of an opening.
constexpr const char* EnPassantOpening =
    "rnbqkbnr/p2ppppp/8/1pP5/8/7N/PPP1PPPP/RNBQKB1R w KQkq b6 0 4";
// Both sides may castle on both wings; a rook each is free to give itself away later.
constexpr const char* Castlings = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";
constexpr const char* CastlingsOpen = "r3k2r/p6p/8/8/8/8/P6P/R3K2R b Kq - 0 1";
constexpr const char* QueensideCastling =
    "rnb3nr/1p1q1k1p/p1p5/2P2p2/8/1PN2N2/P3PPPP/R3KB1R w KQ - 0 11";
// Pawns of both sides one step from promotion, by a step and by a capture.
constexpr const char* Promotions = "1n2k3/P1P5/8/8/8/8/5p1p/3K2N1 w - - 0 1";
constexpr const char* PromotionEnding = "8/1P4k1/8/2p5/p7/P7/3p4/8 b - - 0 31";

INSTANTIATE_TEST_SUITE_P(
    Cases, VariantPerftTest,
    ::testing::Values(
        VariantPerftCase{"AntichessStart1", "antichess", Start, 1, 20},
        VariantPerftCase{"AntichessStart2", "antichess", Start, 2, 400},
        VariantPerftCase{"AntichessStart3", "antichess", Start, 3, 8067},
        VariantPerftCase{"AntichessStart4", "antichess", Start, 4, 153299},
        // En passant appears at ply 5: the classic game's count there is 2736526.
        VariantPerftCase{"AntichessStart5", "antichess", Start, 5, 2732672},
        VariantPerftCase{"GiveawayStart1", "giveaway", GiveawayStart, 1, 20},
        VariantPerftCase{"GiveawayStart2", "giveaway", GiveawayStart, 2, 400},
        VariantPerftCase{"GiveawayStart3", "giveaway", GiveawayStart, 3, 8067},
        VariantPerftCase{"GiveawayStart4", "giveaway", GiveawayStart, 4, 153299},
        VariantPerftCase{"SuicideStart1", "suicide", Start, 1, 20},
        VariantPerftCase{"SuicideStart2", "suicide", Start, 2, 400},
        VariantPerftCase{"SuicideStart3", "suicide", Start, 3, 8067},
        VariantPerftCase{"SuicideStart4", "suicide", Start, 4, 153299},
        VariantPerftCase{"EnPassantOnly1", "antichess", EnPassantOnly, 1, 1},
        VariantPerftCase{"EnPassantOnly5", "antichess", EnPassantOnly, 5, 130},
        VariantPerftCase{"EnPassantOpening3", "antichess", EnPassantOpening, 3, 110},
        VariantPerftCase{"EnPassantOpening4", "giveaway", EnPassantOpening, 4, 898},
        // Antichess and Suicide read the rights and do not castle.
        VariantPerftCase{"CastlingsAntichess3", "antichess", Castlings, 3, 11717},
        VariantPerftCase{"CastlingsSuicide4", "suicide", Castlings, 4, 259183},
        VariantPerftCase{"CastlingsGiveaway1", "giveaway", Castlings, 1, 25},
        VariantPerftCase{"CastlingsGiveaway3", "giveaway", Castlings, 3, 14860},
        VariantPerftCase{"CastlingsGiveaway4", "giveaway", Castlings, 4, 352666},
        VariantPerftCase{"CastlingsOpenAntichess4", "antichess", CastlingsOpen, 4, 59064},
        VariantPerftCase{"CastlingsOpenGiveaway4", "giveaway", CastlingsOpen, 4, 69586},
        VariantPerftCase{"QueensideAntichess4", "antichess", QueensideCastling, 4, 97447},
        VariantPerftCase{"QueensideGiveaway1", "giveaway", QueensideCastling, 1, 28},
        VariantPerftCase{"QueensideGiveaway4", "giveaway", QueensideCastling, 4, 97797},
        VariantPerftCase{"Promotions1", "antichess", Promotions, 1, 10},
        VariantPerftCase{"Promotions4", "suicide", Promotions, 4, 7221},
        VariantPerftCase{"Promotions5", "giveaway", Promotions, 5, 84786},
        VariantPerftCase{"PromotionEnding4", "antichess", PromotionEnding, 4, 8319}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
