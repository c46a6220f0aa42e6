#include "engine/solver/proofcheck.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/solver/solvenode.h"

namespace solver {

namespace {

std::string PositionText(const Board& board, int side) {
    std::string text(sizeof(Board) + 1, '\0');
    std::memcpy(text.data(), &board, sizeof(Board));
    text.back() = static_cast<char>(side);
    return text;
}

// Coordinates as players write them: rank 0 of the board is Black's back rank, the eighth.
std::string MoveName(PackedMove m) {
    return std::string{static_cast<char>('a' + MoveFromFile(m)),
                       static_cast<char>('8' - MoveFromRank(m)),
                       static_cast<char>('a' + MoveToFile(m)),
                       static_cast<char>('8' - MoveToRank(m))};
}

// More plies than any proof holds: the root's allowance.
constexpr int Unbounded = 1 << 30;
// Nodes for proving again a position whose result the table has lost.
constexpr std::uint64_t Renewal = 100'000;

struct Walk {
    Solver& solver;
    int variant, attacker;
    std::uint64_t maxPositions;
    ProofCheck check;
    std::unordered_map<std::string, int> proven; ///< plies to the end of each proven position
    std::vector<std::uint64_t> path;             ///< keys of the positions above this one

    // The plies to the attacker's win from this position, at most `allowed`; -1 when the
    // proof fails. The attacker's move must leave fewer plies than the position had (so that
    // no walk goes round for ever); when the table offers none (it lost part of the proof and
    // found it again another way), the walk follows a proof limited to `allowed` plies from
    // there (`limited`).
    int Visit(const Board& board, int side, const std::string& line, int allowed, bool limited) {
        const int verdict = VerdictOf(board, side, variant);
        if (verdict == attacker) return 0;
        if (verdict != NoSide) return Fail("the defender wins after" + line);
        if (allowed <= 0) return Fail("no win within the plies of the proof after" + line);
        const std::string here = PositionText(board, side);
        if (const auto found = proven.find(here); found != proven.end() && found->second <= allowed)
            return found->second;
        if (++check.positions > maxPositions) return Fail("the proof has too many positions");
        MoveList moves;
        Board copy = board;
        const int last = GenerateMoves(&copy, moves, side);
        std::vector<PackedMove> followed;
        int next = allowed - 1;
        if (side == attacker) {
            const bool bounded = allowed < Unbounded - 1;
            WinningChoice choice;
            if (!limited) choice = solver.WinningMove(board, side, variant, path, Renewal, 0, bounded ? allowed : 0);
            if (choice.move == NoMove && bounded) {
                limited = true;
                choice = solver.WinningMove(board, side, variant, path, Renewal, allowed);
            }
            if (choice.move == NoMove) return Fail("no winning move after" + line);
            bool allowedMove = false;
            for (int k = 0; k <= last; ++k)
                allowedMove = allowedMove || moves[k] == choice.move;
            if (!allowedMove) return Fail(MoveName(choice.move) + " is not allowed after" + line);
            followed.push_back(choice.move);
            if (!limited) next = choice.plies;
        } else {
            followed.assign(moves, moves + last + 1);
        }
        path.push_back(KeyOf(board, side));
        int longest = 0;
        for (const PackedMove m : followed) {
            Board after = board;
            ApplyMove(&after, m);
            const int plies = Visit(after, OpponentOf(side), line + ' ' + MoveName(m), next, limited);
            if (plies < 0) {
                longest = -1;
                break;
            }
            longest = std::max(longest, plies + 1);
        }
        path.pop_back();
        if (longest >= 0) proven[here] = longest;
        return longest;
    }

    int Fail(const std::string& why) {
        if (check.failure.empty()) check.failure = why;
        return -1;
    }
};

} // namespace

ProofCheck CheckProof(Solver& solver, const Board& board, int side, int variant, int attacker,
                      std::uint64_t maxPositions) {
    Walk walk{solver, variant, attacker, maxPositions, {}, {}, {}};
    const int plies = walk.Visit(board, side, "", Unbounded, false);
    walk.check.valid = plies >= 0;
    walk.check.plies = std::max(plies, 0);
    return walk.check;
}

} // namespace solver
