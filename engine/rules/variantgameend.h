// The end of a game under any Rules: a side that lost what it must lose, a side without a move,
// the fifty-move rule and threefold repetition; and the keys by which repetitions are found.
#pragma once

#include <cstdint>
#include <span>

#include "engine/rules/rules.h"
#include "engine/rules/variantmovegen.h"
#include "engine/rules/variantposition.h"

/// Equal for positions that are the same for the repetition rule: the same pieces on the same
/// squares, side to move, castling rights, and en passant square if a pawn can take there.
using PositionKey = std::uint64_t;

PositionKey KeyOf(const VariantPosition& position);

enum class EndReason : std::uint8_t {
    None,
    Extinction, ///< a side lost its king, or all its pieces
    NoMove,     ///< the side to move has no move
    FiftyMoves,
    Repetition
};

struct GameEnd {
    int winner = NoSide; ///< Side1 or Side2; NoSide for a draw or a game that goes on
    bool draw = false;
    EndReason reason = EndReason::None;

    bool Over() const { return reason != EndReason::None; }
    friend constexpr bool operator==(const GameEnd&, const GameEnd&) = default;
};

/// The side that has lost its king (or all its pieces) and so has won, side 1 examined first
/// as in the classic game; NoSide when both still have one.
int ExtinctionWinner(const Board& board, const Rules& rules);

/// The game's end with the side to move to play, in this order: a side that lost what it must
/// lose, the side to move without a move, the fifty-move rule, then repetition: the position
/// stands for the third time when `earlier` (the keys of the positions before it in the game)
/// holds its key twice.
GameEnd GameEndOf(const VariantPosition& position, const Rules& rules,
                  std::span<const PositionKey> earlier = {});
/// The same, given the side to move's moves, which a search has listed already.
GameEnd GameEndOf(const VariantPosition& position, const Rules& rules,
                  std::span<const PositionKey> earlier, const VariantMoveList& moves);
