// The rules a game is played under, as data: the fields that tell the classic two rule sets and
// the three that are played online (Antichess, Giveaway, Suicide) apart. One value of it goes to
// the move generator, the game end and the move tree count of variantposition.h.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"
#include "engine/rules/settings.h"

/// What a side must have lost to have won.
enum class Extinction : std::uint8_t { King, AllPieces };

/// What the side to move gets when it has no move.
enum class NoMoveRule : std::uint8_t {
    Wins,        ///< it wins
    ByPieceCount ///< fewer pieces than the other side wins, more loses, as many draws
};

/// A set of piece kinds: bit k for PieceKind k.
using KindSet = std::uint8_t;

constexpr KindSet KindBit(PieceKind kind) { return static_cast<KindSet>(1u << kind); }
constexpr bool HoldsKind(KindSet set, int kind) {
    return kind > 0 && kind < 8 && (set >> kind & 1);
}

struct Rules {
    bool compulsoryCapture = true; ///< a side that can capture must capture
    Extinction extinction = Extinction::King;
    bool enPassant = false;
    KindSet promotions = KindBit(Queen); ///< what a pawn on its far rank may become
    bool castling = false;               ///< chess castling, with no regard to attacked squares
    NoMoveRule noMove = NoMoveRule::Wins;
    bool threefoldRepetition = false; ///< the third time a position stands, the game is drawn
    bool fiftyMoveRule = false;       ///< 100 plies without a capture or a pawn move draw

    friend constexpr bool operator==(const Rules&, const Rules&) = default;
};

/// Every piece a pawn may become in the online games, the king included.
inline constexpr KindSet AnyPromotion =
    KindBit(Knight) | KindBit(Bishop) | KindBit(Rook) | KindBit(Queen) | KindBit(King);

/// The classic game: a side that lost its king has won.
constexpr Rules KingMustDieRules() { return Rules{}; }

/// The classic game in which a side that lost all its pieces has won.
constexpr Rules AllMustDieRules() {
    Rules r;
    r.extinction = Extinction::AllPieces;
    return r;
}

/// Lichess's Antichess: every piece must die, en passant, promotion to any piece (a king too),
/// no castling, a side without a move wins, draws by threefold repetition and fifty moves.
constexpr Rules AntichessRules() {
    Rules r = AllMustDieRules();
    r.enPassant = true;
    r.promotions = AnyPromotion;
    r.threefoldRepetition = true;
    r.fiftyMoveRule = true;
    return r;
}

/// Giveaway: Antichess with castling. With no check in the game, castling needs only its right
/// and empty squares between king and rook.
constexpr Rules GiveawayRules() {
    Rules r = AntichessRules();
    r.castling = true;
    return r;
}

/// FICS Suicide: Antichess, but a side without a move wins with fewer pieces than the other
/// side, loses with more and draws with as many.
constexpr Rules SuicideRules() {
    Rules r = AntichessRules();
    r.noMove = NoMoveRule::ByPieceCount;
    return r;
}

/// The classic rules of a RulesVariant: any non-zero value is KingMustDie.
constexpr Rules ClassicRules(int variant) {
    return variant != AllMustDie ? KingMustDieRules() : AllMustDieRules();
}
