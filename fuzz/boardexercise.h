// What a fuzz target does with a board that a parser or loader accepted: it must be a board
// every engine function can work on.
#pragma once

#include <string>

#include "engine/rules/board.h"

/// Aborts unless `board` passes CheckBoard; then runs the move generator, the player's move
/// options, the game-end test, the evaluation and a shallow search for both sides on it,
/// aborting when any of them leaves the board, the list bounds or the board unrestored, or
/// when the fast search and the reference disagree on a shallow call.
void ExerciseAcceptedBoard(const Board& board);

/// Aborts unless `message` is a refusal fit for one line: not empty, printable, no newline.
void CheckRefusalMessage(const std::string& message);
