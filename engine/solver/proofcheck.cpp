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

std::string MoveName(PackedMove m) {
    return std::string{static_cast<char>('a' + MoveFromFile(m)),
                       static_cast<char>('1' + MoveFromRank(m)),
                       static_cast<char>('a' + MoveToFile(m)),
                       static_cast<char>('1' + MoveToRank(m))};
}

struct Walk {
    Solver& solver;
    int variant, attacker;
    std::uint64_t maxPositions;
    ProofCheck check;
    std::unordered_map<std::string, int> proven; ///< plies to the end of each proven position
    std::vector<std::uint64_t> path;             ///< keys of the positions above this one
    std::vector<std::string> onPath;

    // The plies to the attacker's win from this position, -1 when the proof fails.
    int Visit(const Board& board, int side, const std::string& line) {
        const int verdict = VerdictOf(board, side, variant);
        if (verdict == attacker) return 0;
        if (verdict != NoSide) return Fail("the defender wins after" + line);
        const std::string here = PositionText(board, side);
        if (const auto found = proven.find(here); found != proven.end()) return found->second;
        for (const std::string& above : onPath)
            if (above == here) return Fail("the line comes back to a position after" + line);
        if (++check.positions > maxPositions) return Fail("the proof has too many positions");
        MoveList moves;
        Board copy = board;
        const int last = GenerateMoves(&copy, moves, side);
        std::vector<PackedMove> followed;
        if (side == attacker) {
            const PackedMove chosen = solver.WinningMove(board, side, variant, path);
            if (chosen == NoMove) return Fail("no winning move after" + line);
            bool allowed = false;
            for (int k = 0; k <= last; ++k)
                allowed = allowed || moves[k] == chosen;
            if (!allowed) return Fail(MoveName(chosen) + " is not allowed after" + line);
            followed.push_back(chosen);
        } else {
            followed.assign(moves, moves + last + 1);
        }
        path.push_back(KeyOf(board, side));
        onPath.push_back(here);
        int longest = 0;
        for (const PackedMove m : followed) {
            Board next = board;
            ApplyMove(&next, m);
            const int plies = Visit(next, OpponentOf(side), line + ' ' + MoveName(m));
            if (plies < 0) {
                longest = -1;
                break;
            }
            longest = std::max(longest, plies + 1);
        }
        path.pop_back();
        onPath.pop_back();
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
    Walk walk{solver, variant, attacker, maxPositions, {}, {}, {}, {}};
    const int plies = walk.Visit(board, side, "");
    walk.check.valid = plies >= 0;
    walk.check.plies = std::max(plies, 0);
    return walk.check;
}

} // namespace solver
