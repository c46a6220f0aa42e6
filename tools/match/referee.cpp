/*
 * Keeps one game's board, side to move and result, and changes them only through a move found
 * legal or a forfeit. The constructor and each accepted move end in Judge, so the result is up to
 * date before a caller can ask for moves. Once it is no longer Running, LegalMoves is empty and
 * Play therefore refuses everything.
 */
#include "tools/match/referee.h"

#include <algorithm>
#include <cstring>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"

namespace {

bool Same(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

Outcome WinOf(int side) { return side == Side1 ? Outcome::Side1Wins : Outcome::Side2Wins; }

} // namespace

Referee::Referee(const Board& start, int sideToMove, int variant)
    : board_(start), side_(sideToMove), variant_(variant) {
    Judge();
}

std::vector<PackedMove> Referee::LegalMoves() const {
    if (outcome_ != Outcome::Running) return {};
    MoveList list;
    // The return value is the index of the last move, not a count: 19 means 20 moves, -1 none.
    const int last = GenerateMoves(&board_, list, side_);
    return std::vector<PackedMove>(list, list + last + 1);
}

bool Referee::Play(PackedMove move) {
    const std::vector<PackedMove> legal = LegalMoves();
    if (std::find(legal.begin(), legal.end(), move) == legal.end()) return false;
    ApplyMove(&board_, move);
    side_ = OpponentOf(side_);
    ++plies_;
    Judge();
    return true;
}

void Referee::Forfeit(const std::string& why) {
    if (outcome_ != Outcome::Running) return;
    outcome_ = WinOf(OpponentOf(side_));
    reason_ = why;
}

// The order of the tests decides ties: a 300th ply after which WinnerOf names a side is a win, not
// a draw. side_ is already the side about to move.
void Referee::Judge() {
    if (const int winner = WinnerOf(board_, variant_); winner != 0) {
        outcome_ = WinOf(winner);
        reason_ = "pieces gone";
        return;
    }
    MoveList list;
    if (GenerateMoves(&board_, list, side_) < 0) {
        outcome_ = WinOf(side_); // a side without a move wins
        reason_ = "no move";
        return;
    }
    // Stored before counting, so the position counts itself and its third occurrence gives 3.
    seen_.emplace_back(board_, side_);
    const auto repeats = std::count_if(seen_.begin(), seen_.end(), [&](const auto& entry) {
        return entry.second == side_ && Same(entry.first, board_);
    });
    if (repeats >= 3) {
        outcome_ = Outcome::Draw;
        reason_ = "threefold repetition";
    } else if (plies_ >= MaxPlies) {
        outcome_ = Outcome::Draw;
        reason_ = "300 plies";
    }
}

int WinnerSide(Outcome outcome) {
    return outcome == Outcome::Side1Wins ? Side1 : outcome == Outcome::Side2Wins ? Side2 : 0;
}
