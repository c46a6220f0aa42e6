#include "engine/notation/variantmoves.h"

#include "engine/notation/asciicase.h"
#include "engine/notation/notation.h"
#include "engine/rules/variantmovegen.h"

namespace {

constexpr std::string_view PromotionLetters = " pnbrqk"; // by PieceKind

} // namespace

std::string VariantMoveName(const VariantMove& move) {
    std::string name =
        SquareName(move.fromFile, move.fromRank) + SquareName(move.toFile, move.toRank);
    if (move.promotion != NoKind) name += PromotionLetters[move.promotion];
    return name;
}

std::optional<VariantMove> ParseVariantMove(const VariantPosition& position, const Rules& rules,
                                            std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    std::string wanted(text);
    if (wanted.size() == 5) wanted[4] = AsciiLower(wanted[4]);
    VariantMoveList moves;
    GenerateVariantMoves(position, rules, &moves);
    for (const VariantMove& m : moves)
        if (VariantMoveName(m) == wanted) return m;
    return std::nullopt;
}

std::string VariantSanMove(const VariantPosition& position, const Rules& rules,
                           const VariantMove& move) {
    (void)position;
    (void)rules;
    return VariantMoveName(move); // for now
}

std::optional<VariantMove> ParseVariantSan(const VariantPosition& position, const Rules& rules,
                                           std::string_view text) {
    return ParseVariantMove(position, rules, text); // for now
}
