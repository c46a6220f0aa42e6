// Positions reached by random legal play from the start, made with the plain engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/board.h"

struct PlayedPosition {
    std::string name; ///< seed, variant and plies, to find a failing case again
    Board board;
    int sideToMove;
    int variant;
};

/// `count` positions from seeds first, first + 1, ...: the variant alternates with the seed,
/// either side may start, 10 to 60 plies are played. A game that ends early stops before its
/// last move, so the side to move can end the game. Positions whose side to move has fewer
/// than two moves are passed over.
std::vector<PlayedPosition> RandomPositions(std::uint32_t first, int count);

struct NamedBoard {
    std::string name; ///< seed and cells, to find a failing case again
    Board board;
};

/// `count` boards of random cells that CheckBoard accepts, from seeds first, first + 1, ...:
/// sparse or crowded, any number of kings, pawns on any rank. So they hold what random play
/// never reaches: games already won, sides without a move, no king or several, pawns standing
/// on their far rank.
std::vector<NamedBoard> RandomValidBoards(std::uint32_t first, int count);

/// The board as 128 hex digits, for failure messages.
std::string BoardHex(const Board& board);
