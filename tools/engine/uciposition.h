// The position a UCI client sets up: "startpos" or a FEN, then the moves played from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/rules/board.h"

struct UciPosition {
    Board board{};
    int side = Side2;
    std::vector<Board> history; ///< the positions before `board`, oldest first
};

/// The initial layout, White (side 2) to move: the start of both rule sets.
UciPosition StartUciPosition();

/// What a "position" command sets up, and what was wrong with it if anything.
struct UciPositionSetUp {
    UciPosition position;
    std::optional<std::string> error;
};

/// The position that the words after "position" give ("startpos" or "fen F1 .. F6", then
/// optionally "moves m1 m2 ..."). A move must be allowed in the position it is played in, and
/// none may follow the end of the game under `variant`. As other engines do, the moves before
/// the first refused one stand; without a readable start the position is StartUciPosition.
UciPositionSetUp ParseUciPosition(const std::vector<std::string>& words, int variant);

/// True when the side to move has already won (the other side's king, or every piece, gone)
/// or has no move, which wins too: there is nothing left to play.
bool IsGameOver(const UciPosition& position, int variant);
