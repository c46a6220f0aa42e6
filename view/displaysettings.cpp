#include "view/displaysettings.h"

DisplaySettings gDisplaySettings;

int GetSquareSize() { return gDisplaySettings.SquareSize; }
void SetSquareSize(int size) { gDisplaySettings.SquareSize = size; }
int GetPieceSet() { return gDisplaySettings.PieceSet; }
void SetPieceSet(int set) { gDisplaySettings.PieceSet = set; }

void ResetDisplaySettings() { gDisplaySettings = DisplaySettings{}; }
