// The board's colour themes: the two square colours and the colour of every frame on them.
#pragma once

#include <QRgb>

struct BoardColours {
    QRgb light, dark;
    QRgb lastMove;  ///< blue: the computer's last move
    QRgb hint;      ///< green: the suggested move
    QRgb selection; ///< red: the selected piece
    QRgb target;    ///< yellow: where it can go
    QRgb capture;   ///< orange: the pieces that must capture
    QRgb cursor;    ///< cyan: the keyboard cursor
};

/// The colours of `theme` (a BoardTheme); any unknown value is the grey board.
const BoardColours& ColoursOf(int theme);
