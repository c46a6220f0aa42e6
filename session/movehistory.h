// The positions in which the player was about to move, newest last, for Undo.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"

constexpr int HistoryCapacity = 999;

/// Slot n holds the n-th stored position as [file][rank]; slot 0, rank 8 and file 8 stay 0.
struct MoveHistoryTable {
    std::int32_t Slot[HistoryCapacity + 1][9][9];
};

/// The one history, sized by gGameState.HistoryCount.
extern MoveHistoryTable MoveHistory;

/// Stores `board` as the newest position. When the table is full the oldest is dropped.
void PushPosition(const Board& board);

/// Puts the newest position on `board` and forgets it; false, with `board` untouched, when
/// the history is empty.
bool TakeBackPosition(Board* board);

/// Empties the table and its count. For tests.
void ResetMoveHistory();
