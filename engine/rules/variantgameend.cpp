/*
 * Decides whether a game is over and hashes positions for the repetition test. GameEndOf tries
 * extinction, no move, the move clock and repetition in turn and returns the first that applies.
 * The key is hashed afresh from the whole position.
 */
#include "engine/rules/variantgameend.h"

#include <algorithm>

#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "engine/rules/splitmix.h"
#include "engine/rules/variantmovegen.h"

namespace {

int PiecesOf(const Board& b, int side) {
    int n = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            n += b.cell[f][r] != 0 && SideOf(b.cell[f][r]) == side;
    return n;
}

} // namespace

PositionKey KeyOf(const VariantPosition& p) {
    PositionKey key = SplitMix64(static_cast<std::uint64_t>(p.sideToMove));
    // A piece's input is odd and below 0x10000, so it never equals the side's, castling's or en
    // passant's input: code 11 on file 4, rank 1 gives 11 * 256 + 33 * 2 + 1 = 2883.
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (const int code = p.board.cell[f][r])
                key ^= SplitMix64(static_cast<std::uint64_t>(code) << 8 | (f * 8 + r) << 1 | 1);
    key ^= SplitMix64(0x10000ull | p.castling);
    // A square no pawn can take on must not change the key, or equal positions would count as
    // different.
    if (EnPassantCapturable(p))
        key ^= SplitMix64(0x20000ull | static_cast<std::uint64_t>(p.enPassant));
    return key;
}

int ExtinctionWinner(const Board& board, const Rules& rules) {
    // The classic game's test: a side without its king, or without any piece, has won.
    return WinnerOf(board, rules.extinction == Extinction::AllPieces ? AllMustDie : KingMustDie);
}

GameEnd GameEndOf(const VariantPosition& p, const Rules& rules,
                  std::span<const PositionKey> earlier) {
    VariantMoveList moves;
    GenerateVariantMoves(p, rules, &moves);
    return GameEndOf(p, rules, earlier, moves);
}

GameEnd GameEndOf(const VariantPosition& p, const Rules& rules,
                  std::span<const PositionKey> earlier, const VariantMoveList& moves) {
    // Comes before the move count, since a side with no pieces also has no moves.
    if (const int winner = ExtinctionWinner(p.board, rules))
        return {winner, false, EndReason::Extinction};
    if (moves.count == 0) {
        const int us = p.sideToMove, them = OpponentOf(us);
        if (rules.noMove == NoMoveRule::Wins) return {us, false, EndReason::NoMove};
        const int ours = PiecesOf(p.board, us), theirs = PiecesOf(p.board, them);
        if (ours == theirs) return {NoSide, true, EndReason::NoMove};
        return {ours < theirs ? us : them, false, EndReason::NoMove};
    }
    if (rules.fiftyMoveRule && p.halfMoveClock >= 100) return {NoSide, true, EndReason::FiftyMoves};
    if (rules.threefoldRepetition && std::count(earlier.begin(), earlier.end(), KeyOf(p)) >= 2)
        return {NoSide, true, EndReason::Repetition};
    return {};
}
