/*
 * Compares an engine's legal moves with our own on random positions. For each one the engine is
 * told the variant, a random game supplies the position, and its FEN goes to the engine, whose "go
 * perft 1" output is read back as a set of moves. Positions whose sets differ are counted and
 * logged.
 */
#include "tools/match/movecheck.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/settings.h"
#include "tools/match/referee.h"
#include "tools/match/uciprocess.h"

namespace {

// A random running position: up to 80 random plies, so that endings with few pieces come too.
Referee RandomPosition(int variant, std::mt19937_64& random) {
    // A walk that ends the game is dropped and a new one begun with the generator's next numbers,
    // so the position returned is still in play.
    for (;;) {
        Board start;
        SetStartPosition(&start);
        Referee referee(start, Side2, variant);
        const int plies = 1 + static_cast<int>(random() % 80);
        for (int k = 0; k < plies && referee.Result() == Outcome::Running; ++k) {
            const auto legal = referee.LegalMoves();
            referee.Play(legal[random() % legal.size()]);
        }
        if (referee.Result() == Outcome::Running) return referee;
    }
}

std::set<std::string> TheirMoves(UciProcess& engine, const std::string& fen) {
    engine.Send("position fen " + fen);
    engine.Send("go perft 1");
    std::set<std::string> moves;
    while (auto line = engine.ReadLine(30000)) {
        if (line->rfind("Nodes searched", 0) == 0) return moves;
        // Move lines look like "e2e4: 1" or "e7e8q: 1", so the colon stands at index 4 or 5; lines
        // without one there are skipped.
        const auto colon = line->find(':');
        if (colon != std::string::npos && colon >= 4 && colon <= 5)
            moves.insert(line->substr(0, colon));
    }
    // Reached when ReadLine returns nothing before the "Nodes searched" line; a partial list is
    // never compared.
    throw std::runtime_error("the engine gave no perft count");
}

} // namespace

MoveCheckReport CheckMoveLists(const std::string& engineCommand, int positions, std::uint64_t seed,
                               std::ostream& log) {
    // All randomness comes from this generator, so the same seed and count give the same positions
    // again.
    std::mt19937_64 random(seed);
    UciProcess engine(engineCommand);
    engine.Send("uci");
    if (!engine.WaitFor("uciok", 30000)) throw std::runtime_error("the engine does not answer uci");
    MoveCheckReport report;
    for (int k = 0; k < positions; ++k) {
        // Even indexes take KingMustDie, so 5 positions split 3 to 2.
        const int variant = k % 2 == 0 ? KingMustDie : AllMustDie;
        engine.Send("setoption name UCI_Variant value " + std::string(NamesOf(variant).uci));
        const Referee referee = RandomPosition(variant, random);
        FenPosition position;
        position.board = referee.Position();
        position.sideToMove = referee.SideToMove();
        const std::string fen = WriteFen(position);
        std::set<std::string> ours;
        for (PackedMove move : referee.LegalMoves())
            ours.insert(CoordinateMove(referee.Position(), move));
        const std::set<std::string> theirs = TheirMoves(engine, fen);
        ++report.positions;
        if (ours == theirs) continue;
        ++report.mismatches;
        // Only the differences are listed: with a2a3 and b2b3 on our side and b2b3 and c2c3 on
        // theirs, the line ends "ours a2a3 theirs c2c3".
        log << NamesOf(variant).uci << ' ' << fen << ": ours";
        for (const std::string& m : ours)
            if (!theirs.count(m)) log << ' ' << m;
        log << " theirs";
        for (const std::string& m : theirs)
            if (!ours.count(m)) log << ' ' << m;
        log << '\n';
    }
    return report;
}
