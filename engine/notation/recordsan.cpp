/*
 * Replays a game record from its start position and collects the SAN of each move, stepping a
 * VariantPosition for an online game and a FenPosition for a classic one.
 */
#include "engine/notation/recordsan.h"

#include "engine/notation/notation.h"
#include "engine/notation/variantmoves.h"

std::vector<std::string> RecordSan(const GameRecord& game) {
    std::vector<std::string> sans;
    sans.reserve(game.Moves().size());
    if (const std::optional<Rules>& rules = game.OnlineGameRules()) {
        VariantPosition at = game.VariantStart();
        for (const VariantMove& move : game.FullMoves()) {
            sans.push_back(VariantSanMove(at, *rules, move));
            MakeVariantMove(&at, move);
        }
        return sans;
    }
    FenPosition at = game.Start();
    for (PackedMove move : game.Moves()) {
        // Named before the step below, because SanMove reads the mover and the capture from the
        // board before the move.
        sans.push_back(SanMove(at.board, at.sideToMove, move));
        at = PositionAfter(at, move);
    }
    return sans;
}
