/*
 * Decides whether an endgame table result may stand in for play under an online game's rules, and
 * fetches it. The other two overloads end in the one that takes a plain board, which turns away
 * what the tables cannot answer before it probes, and afterwards drops wins and losses too long
 * for the fifty-move count. Nothing is kept between calls.
 */
#include "engine/expert/varianttables.h"

#include <cstring>

#include "engine/expert/variantboard.h"

namespace expert {

bool TablesHoldUnder(const Rules& rules) {
    // All three conditions must hold at once, because the probe below asks under the All must die
    // terms whatever the rules are.
    return rules.compulsoryCapture && rules.extinction == Extinction::AllPieces &&
           rules.noMove == NoMoveRule::Wins;
}

std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const Board& board, int side,
                                                      std::uint8_t castling, int halfMoveClock,
                                                      const Rules& rules, int maxPieces) {
    if (!TablesHoldUnder(rules) || castling != 0) return std::nullopt;
    int pieces = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (const int code = board.cell[f][r]) {
                if (KindOf(code) == Pawn) return std::nullopt;
                ++pieces;
            }
    if (pieces > maxPieces) return std::nullopt;
    // A draw passes whatever the clock says. With the clock at 90, a win or loss in 10 plies is
    // kept and one in 11 gives nullopt.
    const std::optional<tables::TableResult> result = tables.Probe(board, side, AllMustDie);
    if (!result) return std::nullopt;
    // The ending move may come on the hundredth ply (the end is judged before the draw).
    if (rules.fiftyMoveRule && result->outcome != tables::Outcome::Draw &&
        result->plies > 100 - halfMoveClock)
        return std::nullopt;
    return result;
}

std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const VariantPosition& position,
                                                      const Rules& rules, int maxPieces) {
    return VariantTableResult(tables, position.board, position.sideToMove, position.castling,
                              position.halfMoveClock, rules, maxPieces);
}

std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const VariantBoard& board, int maxPieces) {
    // Most nodes the search asks about fail here, before the board is copied out.
    if (VCount(board.Occupied()) > maxPieces || board.Castling() != 0 ||
        (board.Pieces(Side1, Pawn) | board.Pieces(Side2, Pawn)) != 0)
        return std::nullopt;
    // Squares run file by file: sq 10 becomes cell[1][2], the second file and third rank.
    Board cells;
    for (int sq = 0; sq < 64; ++sq)
        cells.cell[sq / 8][sq % 8] = static_cast<PieceCode>(board.At(sq));
    return VariantTableResult(tables, cells, board.SideToMove(), board.Castling(),
                              board.HalfMoveClock(), board.GameRules(), maxPieces);
}

} // namespace expert
