// The one reset of the process-wide state that the tests share: every fixture starts (and
// ends) with it, so a new setting or table needs adding here only.
#pragma once

/// Puts the engine's settings, piece values and node count, the game state, the move history,
/// the display settings, the platform services and the kept settings' store back to their
/// start-of-program values.
void ResetProcessState();
