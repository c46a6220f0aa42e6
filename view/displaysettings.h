// How the board is shown: the square size and the piece set.
#pragma once

constexpr int SmallBoard = 35;
constexpr int MediumBoard = 52;
constexpr int LargeBoard = 70;
constexpr int StandardSet = 1; ///< piece sheet 131; every non-zero value means this one
constexpr int ExtraSet = 0;    ///< piece sheet 133

struct DisplaySettings {
    int SquareSize = SmallBoard; ///< edge of one square in pixels
    int PieceSet = StandardSet;
};

/// The one instance, for the whole run; nothing is kept between runs.
extern DisplaySettings gDisplaySettings;

int GetSquareSize();
/// Only stores the value: the caller repaints or resizes.
void SetSquareSize(int size);
int GetPieceSet();
/// Only stores the value: the caller repaints.
void SetPieceSet(int set);

/// Back to the small board and the standard set. For tests.
void ResetDisplaySettings();
