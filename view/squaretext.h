// The board in words, for screen readers: a square's name and piece, and its frames.
#pragma once

#include <vector>

#include <QString>

#include "engine/rules/board.h"
#include "session/gamestate.h"

/// "e2, white pawn" or "e4, empty": files a-h from the left, ranks 8-1 from the top.
QString SquareLabel(const Board& board, int file, int rank);

/// What the frames on the square mean, such as "selected, a capture is compulsory" or
/// "a target, last move"; empty when no frame is on it. `capturers` are the pieces framed as
/// able to capture, none when no such frame is shown.
QString SquareMarks(const GameState& state, const std::vector<SquareRef>& capturers, int file,
                    int rank);
