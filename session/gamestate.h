// The game in progress, apart from its board: markers, flags and the history's size.
#pragma once

#include "engine/rules/board.h"

/// The suggested move; no hint while FromFile is negative (the other three are then unread).
struct HintSquares {
    int FromFile = -1;
    int FromRank = -1;
    int ToFile = -1;
    int ToRank = -1;
};

struct GameState {
    SquareRef SelectedSquare = NoSquare;           ///< the player's selected piece (red frame)
    PackedMove TargetMoves[MoveListCapacity] = {}; ///< its moves (yellow frames)
    int TargetCount = 0;                 ///< entries of TargetMoves: a count, not an index
    SquareRef LastMoveSquare = NoSquare; ///< where the last move ended (blue frame)
    HintSquares HintMove;                ///< the hint (two green frames)
    int FreshGame = 0;    ///< 1 until the first move: the computer then plays the preset opening
    int Side1Next = 0;    ///< whom the next autoplay tick moves: 1 side 1, 0 side 2
    int AutoplayOn = 0;   ///< ticks make moves only while 1; only Stop clears it
    int HistoryCount = 0; ///< positions in MoveHistory, and the slot of the newest
};

/// Whether the selected piece may move to the square: one of its yellow frames.
bool IsTargetSquare(const GameState& state, int file, int rank);

/// The one game of the process.
extern GameState gGameState;

/// Back to the values before the view exists. For tests.
void ResetGameState();
