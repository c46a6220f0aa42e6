// The engine's process-wide settings and results, kept in this one place.
#pragma once

#include <cstdint>

enum RulesVariant : int { AllMustDie = 0, KingMustDie = 1 };

struct EngineSettings {
    /// Bound of the loops that visit every square; the board is always 8 x 8.
    static constexpr int BoardDimension = 8;
    std::int8_t Winner = 0;         ///< 0 none, 1 side 1 has won, 2 side 2 has won
    int RulesVariant = KingMustDie; ///< any non-zero value counts as KingMustDie
    int SearchDepth = 2;            ///< plies below the root's own moves
};

/// The one instance; only the accessors below and the engine's functions touch it.
extern EngineSettings gEngineSettings;

/// Material of each PieceKind; all zero until the first root search resets it.
extern int PieceValues[7];

int GetWinner();
void SetWinner(int value);
int GetRulesVariant();
int GetSearchDepth();
void SetSearchDepth(int depth);

/// Puts every setting and the piece values back to their start-of-program values; the
/// classic search's ResetEngineState also clears its node counter.
void ResetEngineSettings();
