/*
 * Holds the process-wide settings and piece values behind plain accessors.
 */
#include "engine/rules/settings.h"

EngineSettings gEngineSettings;
int PieceValues[7] = {0, 0, 0, 0, 0, 0, 0};

int GetWinner() { return gEngineSettings.Winner; }
// Winner is kept in eight bits, so only -128 to 127 comes back unchanged from GetWinner.
void SetWinner(int value) { gEngineSettings.Winner = static_cast<std::int8_t>(value); }
int GetRulesVariant() { return gEngineSettings.RulesVariant; }
int GetSearchDepth() { return gEngineSettings.SearchDepth; }
void SetSearchDepth(int depth) { gEngineSettings.SearchDepth = depth; }

void ResetEngineSettings() {
    gEngineSettings = EngineSettings{};
    for (int& v : PieceValues)
        v = 0;
}
