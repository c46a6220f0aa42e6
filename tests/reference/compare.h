// Running the fast engine and the plain one side by side on the same position.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/rules/board.h"

/// Puts both engines (they share one set of settings) under `variant` with freshly reset piece
/// values.
void UseVariant(int variant);

struct SearchOutcome {
    PackedMove move;
    std::uint64_t nodes;
    bool boardUnchanged;
    bool operator==(const SearchOutcome&) const = default;
};

/// The root search of the game, SearchMove(board, 1, side, depth, 200000000, 1).
SearchOutcome FastSearch(const Board& board, int side, int depth);
SearchOutcome ReferenceSearch(const Board& board, int side, int depth);

/// The arguments of one SearchMove call, the board apart.
struct SearchCall {
    int maximising, side, depth, bound, root;
};

/// What a call returned (a move at the root, a score below it) and the nodes it visited.
struct CallOutcome {
    int result;
    std::uint64_t nodes;
    bool boardUnchanged;
    bool operator==(const CallOutcome&) const = default;
};

void PrintTo(const CallOutcome& outcome, std::ostream* os);

CallOutcome FastCall(const Board& board, const SearchCall& call);
CallOutcome ReferenceCall(const Board& board, const SearchCall& call);
