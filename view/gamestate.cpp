/*
 * Holds the one global game state and replaces it with a default-built one.
 */
#include "view/gamestate.h"

GameState gGameState;

void ResetGameState() { gGameState = GameState{}; }
