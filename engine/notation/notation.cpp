/*
 * Turns packed moves into text and a player's text back into moves. Santext handles the syntax and
 * GenerateMoves decides which moves exist. SanMove collects the facts of one move and its rivals
 * for SanText, while ParseMove splits the text once and tries it against each generated move
 * through Fits. No state is kept between calls, and the board passed in must be the one before the
 * move.
 */
#include "engine/notation/notation.h"

#include <algorithm>
#include <cassert>

#include "engine/notation/santext.h"
#include "engine/rules/movegen.h"

namespace {

// Code 21 promotes on rank 0 and code 11 on rank 7: e7e8 ends on rank '8' - '8' = 0, so it
// promotes only for code 21.
bool IsPromotion(const Board& board, PackedMove move) {
    const int code = board.cell[MoveFromFile(move)][MoveFromRank(move)];
    return (code == 21 && MoveToRank(move) == 0) || (code == 11 && MoveToRank(move) == 7);
}

bool IsCapture(const Board& board, PackedMove move) {
    return board.cell[MoveToFile(move)][MoveToRank(move)] != 0;
}

bool Fits(const Board& board, const MoveText& m, PackedMove move) {
    const int kind = KindOf(board.cell[MoveFromFile(move)][MoveFromRank(move)]);
    if (!FitsMoveText(m, kind, MoveFromFile(move), MoveFromRank(move), MoveToFile(move),
                      MoveToRank(move), IsCapture(board, move)))
        return false;
    // A pawn always becomes a queen here; any other piece named is a move these rules lack.
    if (m.promotion != 0 &&
        (!IsPromotion(board, move) || (m.promotion != 'Q' && m.promotion != 'q')))
        return false;
    // Text without a promotion letter fits too, so "e8" finds the same pawn move as "e8=Q".
    return true;
}

} // namespace

std::string SquareName(int file, int rank) {
    assert(OnBoard(file, rank));
    return {static_cast<char>('a' + file), static_cast<char>('8' - rank)};
}

std::optional<SquareRef> ParseSquare(std::string_view name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    return MakeSquare(name[0] - 'a', '8' - name[1]);
}

std::string CoordinateMove(const Board& board, PackedMove move) {
    assert(move > 0);
    std::string text = SquareName(MoveFromFile(move), MoveFromRank(move)) +
                       SquareName(MoveToFile(move), MoveToRank(move));
    if (IsPromotion(board, move)) text += 'q';
    return text;
}

std::string SanMove(const Board& board, int side, PackedMove move) {
    MoveList list;
    // The result is the index of the last move, not a count, hence the + 1 below and the loop up
    // to and including it.
    const int last = GenerateMoves(&board, list, side);
    assert(std::find(list, list + last + 1, move) != list + last + 1);
    const int code = board.cell[MoveFromFile(move)][MoveFromRank(move)];
    SanFacts san{.kind = KindOf(code),
                 .fromFile = MoveFromFile(move),
                 .fromRank = MoveFromRank(move),
                 .toFile = MoveToFile(move),
                 .toRank = MoveToRank(move),
                 .capture = IsCapture(board, move),
                 .promotion = IsPromotion(board, move) ? Queen : NoKind};
    for (int k = 0; k <= last; ++k) {
        const PackedMove other = list[k];
        if (other == move || MoveToFile(other) != MoveToFile(move) ||
            MoveToRank(other) != MoveToRank(move))
            continue;
        // Only the same cell code makes a rival: a bishop that reaches the square adds no file or
        // rank to a knight's SAN.
        if (board.cell[MoveFromFile(other)][MoveFromRank(other)] != code) continue;
        san.AddRival(MoveFromFile(other), MoveFromRank(other));
    }
    return SanText(san);
}

std::optional<PackedMove> ParseMove(const Board& board, int side, std::string_view text) {
    const std::optional<MoveText> wanted = SplitMoveText(text);
    if (!wanted) return std::nullopt;
    MoveList list;
    const int last = GenerateMoves(&board, list, side);
    std::optional<PackedMove> found;
    // A match does not end the scan, since a second one makes the text ambiguous and then neither
    // is returned.
    for (int k = 0; k <= last; ++k) {
        if (!Fits(board, *wanted, list[k])) continue;
        if (found) return std::nullopt; // "Nd2" when both knights can go there
        found = list[k];
    }
    return found;
}
