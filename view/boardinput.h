// The board's input beyond the classic clicks: a piece carried by a drag, the keyboard cursor,
// and the pieces that must capture when a selected piece has no target.
#pragma once

#include <vector>

#include <QPointF>

#include "engine/rules/board.h"

struct BoardInput {
    /// The piece the last press selected; only it can be carried, and only while selected.
    SquareRef armedSquare = NoSquare;
    QPointF pressPoint;    ///< where that press was, in view pixels
    QPointF pointer;       ///< where the pointer is now, in view pixels
    bool carrying = false; ///< the pointer went far enough from the press to carry the piece

    int cursorFile = 4; ///< the keyboard cursor starts on the player's king's pawn
    int cursorRank = 6;
    bool cursorShown = false; ///< drawn only once an arrow key was pressed

    /// The selected piece whose lack of target is explained, and the pieces that can capture.
    SquareRef explainedSquare = NoSquare;
    std::vector<SquareRef> capturers;

    /// The square of the piece that follows the pointer; NoSquare when there is none.
    SquareRef CarriedSquare(SquareRef selected) const {
        return carrying && armedSquare != NoSquare && armedSquare == selected ? armedSquare
                                                                              : NoSquare;
    }
    /// The capturers to frame: they go as soon as the explained selection does.
    const std::vector<SquareRef>& ShownCapturers(SquareRef selected) const {
        static const std::vector<SquareRef> none;
        return explainedSquare != NoSquare && explainedSquare == selected ? capturers : none;
    }
    void StopCarrying() {
        armedSquare = NoSquare;
        carrying = false;
    }
};
