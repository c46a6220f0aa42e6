/*
 * Cross-checks move generation by counting the leaves of the move tree twice, once here and once
 * in a UCI engine run as a child process. CheckPerftCounts names the variant to the engine, then
 * sends it the FEN of each position that VariantPerft counts here, and tallies the matches. Random
 * play supplies the positions, steered so that rare kinds of move come up. PrintPerftDivide needs
 * no engine: it splits our own count by first move, which narrows a mismatch down.
 */
#include "tools/match/perftcheck.h"

#include <ostream>
#include <random>
#include <stdexcept>

#include "engine/notation/fen.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"
#include "engine/rules/variantperft.h"
#include "tools/match/uciprocess.h"

namespace {

enum class Wanted { Any, EnPassant, Castling, Promotion };

// With Any no test in the loop can match, so the result is true even for an empty list.
bool Offers(const VariantMoveList& moves, Wanted wanted) {
    for (const VariantMove& m : moves)
        if ((wanted == Wanted::EnPassant && m.kind == MoveKind::EnPassant) ||
            (wanted == Wanted::Castling && m.kind == MoveKind::Castling) ||
            (wanted == Wanted::Promotion && m.promotion != NoKind))
            return true;
    return wanted == Wanted::Any;
}

// A running position after up to 100 random plies, so that openings and endings with few pieces
// both come; when a special move is wanted, the first position of a random game that offers it
// (or, after many games without one, any position).
VariantPosition RandomPosition(const Rules& rules, Wanted wanted, std::mt19937_64& random) {
    // A game that ends before it yields a position is dropped and a new one begun. The start
    // position itself is never returned, because both returns follow a move.
    for (int game = 0;; ++game) {
        // Games 0 to 199 look for the wanted move; after that any position will do, so a move that
        // never turns up does not hold the loop for ever.
        if (game == 200) wanted = Wanted::Any;
        VariantPosition p = VariantStartPosition(rules.castling);
        // A draw of 250 gives 1 + 250 % 100 = 51 plies; a search for a special move may run to
        // 200.
        const int plies = wanted == Wanted::Any ? 1 + static_cast<int>(random() % 100) : 200;
        for (int k = 0; k < plies; ++k) {
            VariantMoveList moves;
            GenerateVariantMoves(p, rules, &moves);
            MakeVariantMove(&p, moves.moves[random() % moves.count]);
            if (GameEndOf(p, rules).Over()) break;
            GenerateVariantMoves(p, rules, &moves);
            if (wanted != Wanted::Any && Offers(moves, wanted)) return p;
            if (wanted == Wanted::Any && k == plies - 1) return p;
        }
    }
}

std::uint64_t TheirCount(UciProcess& engine, const std::string& fen, int depth) {
    engine.Send("position fen " + fen);
    engine.Send("go perft " + std::to_string(depth));
    const std::string prefix = "Nodes searched: ";
    // WaitFor drops the lines before the total; what follows the prefix is the number.
    if (auto line = engine.WaitFor(prefix, 60000)) return std::stoull(line->substr(prefix.size()));
    throw std::runtime_error("the engine gave no perft count");
}

} // namespace

PerftCheckReport CheckPerftCounts(const std::string& engineCommand, const std::string& uciVariant,
                                  const Rules& rules, int positions, int depth, std::uint64_t seed,
                                  bool verbose, std::ostream& log) {
    std::mt19937_64 random(seed);
    UciProcess engine(engineCommand);
    engine.Send("uci");
    if (!engine.WaitFor("uciok", 30000)) throw std::runtime_error("the engine does not answer uci");
    engine.Send("setoption name UCI_Variant value " + uciVariant);
    PerftCheckReport report;
    for (int k = 0; k < positions; ++k) {
        // A quarter of the positions plain, a quarter each offering en passant, castling (where
        // the rules have it) and promotion.
        static constexpr Wanted Kinds[4] = {Wanted::Any, Wanted::EnPassant, Wanted::Castling,
                                            Wanted::Promotion};
        Wanted wanted = Kinds[k % 4];
        if (wanted == Wanted::Castling && !rules.castling) wanted = Wanted::Any;
        VariantPosition p = RandomPosition(rules, wanted, random);
        VariantMoveList moves;
        // The search may have fallen back to any position, so the report counts what the moves
        // really offer. One position can add to several counters.
        GenerateVariantMoves(p, rules, &moves);
        bool enPassant = false, castling = false, promotion = false;
        for (const VariantMove& m : moves) {
            enPassant = enPassant || m.kind == MoveKind::EnPassant;
            castling = castling || m.kind == MoveKind::Castling;
            promotion = promotion || m.promotion != NoKind;
        }
        report.withEnPassant += enPassant;
        report.withCastling += castling;
        report.withPromotion += promotion;
        const std::string fen = WriteVariantFen(p);
        bool agree = true;
        // Every depth from 2 up is compared. VariantPerft must leave p as it found it, since the
        // next depth starts from it again.
        for (int d = 2; d <= depth; ++d) {
            const std::uint64_t ours = VariantPerft(&p, rules, d);
            const std::uint64_t theirs = TheirCount(engine, fen, d);
            if (ours != theirs || verbose)
                log << uciVariant << ' ' << fen << " depth " << d << ": ours " << ours << " theirs "
                    << theirs << '\n';
            agree = agree && ours == theirs;
        }
        ++report.positions;
        report.agreeing += agree;
    }
    return report;
}

void PrintPerftDivide(const VariantPosition& position, const Rules& rules, int depth,
                      std::ostream& out) {
    VariantPosition p = position;
    if (depth <= 0) {
        out << "1\n";
        return;
    }
    VariantMoveList moves;
    GenerateVariantMoves(p, rules, &moves);
    std::uint64_t total = 0;
    for (const VariantMove& m : moves) {
        const VariantUndo undo = MakeVariantMove(&p, m);
        // At depth 1 each move is itself a leaf, even one that wins. Deeper, a move after which
        // ExtinctionWinner names a side has no replies to count and gives 0; with depth 3, any
        // other move gets its count from VariantPerft at depth 2.
        const std::uint64_t leaves = depth == 1 ? 1
                                     : ExtinctionWinner(p.board, rules) != NoSide
                                         ? 0
                                         : VariantPerft(&p, rules, depth - 1);
        UnmakeVariantMove(&p, undo);
        out << VariantMoveName(m) << ": " << leaves << '\n';
        total += leaves;
    }
    out << "total " << total << '\n';
}
