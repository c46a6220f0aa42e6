// How the board is shown: the square size (a classic size, or any size that fills the window),
// the piece set and the board's colours.
#pragma once

constexpr int SmallBoard = 35;
constexpr int MediumBoard = 52;
constexpr int LargeBoard = 70;
/// The smallest square a board of any size shrinks to.
constexpr int MinSquareSize = 24;
constexpr int StandardSet = 1; ///< piece sheet 131; every value but ExtraSet and ModernSet
constexpr int ExtraSet = 0;    ///< piece sheet 133
constexpr int ModernSet = 3;   ///< the vector pieces, drawn at the square's size

/// The board's colours; GreyTheme is the classic one.
enum BoardTheme : int { GreyTheme, GreenTheme, BrownTheme, BlueTheme };

struct DisplaySettings {
    int SquareSize = SmallBoard; ///< edge of one square in pixels
    int PieceSet = StandardSet;
    bool AnySize = false; ///< the square size follows the window's size
    int Theme = GreyTheme;
};

/// The one instance, for the whole run; nothing is kept between runs.
extern DisplaySettings gDisplaySettings;

/// The square size that the drawing, the clicks and the keyboard cursor all use.
int GetSquareSize();
/// Only stores the value: the caller repaints or resizes.
void SetSquareSize(int size);
int GetPieceSet();
/// Only stores the value: the caller repaints.
void SetPieceSet(int set);
/// Whether the board fills the window, whatever its size.
bool IsAnySize();
/// Only stores the value: the caller lets the window be resized or fixes it.
void SetAnySize(bool on);
int GetBoardTheme();
/// Only stores the value: the caller repaints.
void SetBoardTheme(int theme);

/// The largest square size at which eight squares fit in `width` and in `height`, and never
/// less than MinSquareSize.
int FittedSquareSize(int width, int height);

/// Back to the small board, the standard set and the grey board. For tests.
void ResetDisplaySettings();
