/*
 * Holds the display choices in one global; the setters store values unchecked.
 */
#include "view/displaysettings.h"

#include <algorithm>

DisplaySettings gDisplaySettings;

int GetSquareSize() { return gDisplaySettings.SquareSize; }
void SetSquareSize(int size) { gDisplaySettings.SquareSize = size; }
int GetPieceSet() { return gDisplaySettings.PieceSet; }
void SetPieceSet(int set) { gDisplaySettings.PieceSet = set; }
bool IsAnySize() { return gDisplaySettings.AnySize; }
void SetAnySize(bool on) { gDisplaySettings.AnySize = on; }
int GetBoardTheme() { return gDisplaySettings.Theme; }
void SetBoardTheme(int theme) { gDisplaySettings.Theme = theme; }

// 400 x 300 gives 300 / 8 = 37. 100 x 300 gives 12, raised to 24, and the board then overflows the
// area.
int FittedSquareSize(int width, int height) {
    return std::max(MinSquareSize, std::min(width, height) / 8);
}

void ResetDisplaySettings() { gDisplaySettings = DisplaySettings{}; }
