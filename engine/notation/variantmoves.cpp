/*
 * Moves and their texts are matched through the position's generated move list: a parser never
 * builds a move from the text, it returns one of the listed moves or nothing. Long algebraic text
 * is compared whole with each move's written name. SAN is split into parts, which must fit exactly
 * one listed move. Writing SAN uses the same list to find the other pieces that make a file or
 * rank necessary. Each call generates its list afresh, and no state is kept between calls.
 */
#include "engine/notation/variantmoves.h"

#include <algorithm>
#include <cassert>

#include "engine/notation/asciicase.h"
#include "engine/notation/notation.h"
#include "engine/notation/santext.h"
#include "engine/rules/variantmovegen.h"

namespace {

constexpr std::string_view PromotionLetters = " pnbrqk"; // by PieceKind

// En passant needs its own test because the target square is empty. The board must be the one
// before the move.
bool IsCapture(const Board& b, const VariantMove& m) {
    return m.kind == MoveKind::EnPassant || b.cell[m.toFile][m.toRank] != 0;
}

bool Fits(const Board& b, const MoveText& text, const VariantMove& m) {
    // Castling is named by "O-O" or by the king's two squares, never by "Kg1".
    if (m.kind == MoveKind::Castling && !text.Coordinates()) return false;
    if (!FitsMoveText(text, KindOf(b.cell[m.fromFile][m.fromRank]), m.fromFile, m.fromRank,
                      m.toFile, m.toRank, IsCapture(b, m)))
        return false;
    // No letter fits every piece a pawn may become: a pawn's move with more than one is
    // ambiguous without it.
    if (text.promotion == 0) return true;
    const int named = KindOfPromotionLetter(text.promotion);
    // Without the NoKind test, an unknown letter would match any move that promotes nothing, whose
    // promotion is NoKind too.
    return named != NoKind && named == m.promotion;
}

} // namespace

std::string VariantMoveName(const VariantMove& move) {
    std::string name =
        SquareName(move.fromFile, move.fromRank) + SquareName(move.toFile, move.toRank);
    // A pawn going from e7 to e8 with promotion 5 takes the letter at index 5, giving "e7e8q".
    if (move.promotion != NoKind) name += PromotionLetters[move.promotion];
    return name;
}

std::optional<VariantMove> ParseVariantMove(const VariantPosition& position, const Rules& rules,
                                            std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    std::string wanted(text);
    // Only the promotion letter is folded, so "e7e8Q" matches but "E7e8q" does not.
    if (wanted.size() == 5) wanted[4] = AsciiLower(wanted[4]);
    VariantMoveList moves;
    GenerateVariantMoves(position, rules, &moves);
    for (const VariantMove& m : moves)
        if (VariantMoveName(m) == wanted) return m;
    return std::nullopt;
}

std::string VariantSanMove(const VariantPosition& position, const Rules& rules,
                           const VariantMove& move) {
    VariantMoveList moves;
    GenerateVariantMoves(position, rules, &moves);
    assert(std::find(moves.begin(), moves.end(), move) != moves.end());
    // The king's direction tells the side: from e1 to g1 the file grows from 4 to 6, hence "O-O".
    if (move.kind == MoveKind::Castling) return move.toFile > move.fromFile ? "O-O" : "O-O-O";
    const Board& b = position.board;
    const int code = b.cell[move.fromFile][move.fromRank];
    SanFacts san{.kind = KindOf(code),
                 .fromFile = move.fromFile,
                 .fromRank = move.fromRank,
                 .toFile = move.toFile,
                 .toRank = move.toRank,
                 .capture = IsCapture(b, move),
                 .promotion = move.promotion};
    // Moves from the same square are skipped because a promoting pawn is listed once per piece it
    // may become, and those entries are not rivals.
    for (const VariantMove& other : moves) {
        // Castling is written as itself, so a king that steps to g1 has no rival in it.
        if (other.kind == MoveKind::Castling || other.toFile != move.toFile ||
            other.toRank != move.toRank || b.cell[other.fromFile][other.fromRank] != code ||
            (other.fromFile == move.fromFile && other.fromRank == move.fromRank))
            continue;
        san.AddRival(other.fromFile, other.fromRank);
    }
    return SanText(san);
}

std::optional<VariantMove> ParseVariantSan(const VariantPosition& position, const Rules& rules,
                                           std::string_view text) {
    VariantMoveList moves;
    GenerateVariantMoves(position, rules, &moves);
    const std::string_view word = TrimmedMoveText(text);
    const bool kingside = word == "O-O" || word == "0-0";
    if (kingside || word == "O-O-O" || word == "0-0-0") {
        // For "O-O-O" `kingside` is false, so the castling move towards a lower file matches.
        for (const VariantMove& m : moves)
            if (m.kind == MoveKind::Castling && (m.toFile > m.fromFile) == kingside) return m;
        return std::nullopt;
    }
    const std::optional<MoveText> wanted = SplitMoveText(word);
    if (!wanted) return std::nullopt;
    std::optional<VariantMove> found;
    // The walk goes on after a first fit, since only the rest of the list can show that the text
    // is ambiguous.
    for (const VariantMove& m : moves) {
        if (!Fits(position.board, *wanted, m)) continue;
        if (found) return std::nullopt; // "Nd2" when both knights can go there, "e8" of a pawn
        found = m;
    }
    return found;
}
