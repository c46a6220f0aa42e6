// Move generation under compulsory capture, and the player's move options.
#pragma once

#include "engine/rules/board.h"

/// Lists every move of `side`: all its captures if it has any, else all its ordinary moves.
/// Squares in index order, each piece's jumps, steps and rays in a fixed order: the search
/// breaks ties by this order. Returns the last index, -1 when the side has no move.
int GenerateMoves(const Board* board, PackedMove* list, int side);

/// The moves of the piece of `side` on (file, rank), exactly the entries of GenerateMoves(side)
/// that start there, in the same order. `targets` needs room for a whole MoveList.
void ListPieceTargets(const Board* board, int file, int rank, PackedMove* targets, int* count,
                      int side = Side2);

/// 1 if `side` may play the move, else 0; coordinates off the board are refused outright.
int IsPlayerMoveAllowed(const Board* board, int fromFile, int fromRank, int toFile, int toRank,
                        int side = Side2);
