#include "fuzz/boardexercise.h"

#include <cstring>

#include "engine/boardcheck.h"
#include "engine/search.h"
#include "fuzz/fuzzcheck.h"

namespace {

bool Same(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

void CheckMove(const Board& board, PackedMove m, int side) {
    FUZZ_CHECK(m > 0, "a listed move is a real move");
    const int ff = MoveFromFile(m), fr = MoveFromRank(m), tf = MoveToFile(m), tr = MoveToRank(m);
    FUZZ_CHECK(OnBoard(ff, fr) && OnBoard(tf, tr), "a move stays on the board");
    FUZZ_CHECK(SideOf(board.cell[ff][fr]) == side, "a move starts on a piece of its side");
    FUZZ_CHECK(SideOf(board.cell[tf][tr]) != side, "a move never lands on its own piece");
}

} // namespace

void ExerciseAcceptedBoard(const Board& accepted) {
    FUZZ_CHECK(!CheckBoard(accepted), "an accepted board passes CheckBoard");
    const Board before = accepted;
    Board board = accepted;
    for (int side = Side1; side <= Side2; ++side) {
        MoveList list;
        const int last = GenerateMoves(&board, list, side);
        FUZZ_CHECK(last >= -1 && last < MaxPiecesPerSide * MaxMovesPerPiece,
                   "a move list stays within its bound");
        for (int k = 0; k <= last; ++k)
            CheckMove(board, list[k], side);
        FUZZ_CHECK(Same(board, before), "the generator leaves the board alone");
    }
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            if (SideOf(board.cell[f][r]) != Side2) continue;
            MoveList targets;
            int count = -7;
            ListPieceTargets(&board, f, r, targets, &count);
            FUZZ_CHECK(count >= 0 && count <= MaxMovesPerPiece, "a piece has at most 27 targets");
            for (int k = 0; k < count; ++k) {
                CheckMove(board, targets[k], Side2);
                FUZZ_CHECK(MoveFromFile(targets[k]) == f && MoveFromRank(targets[k]) == r,
                           "a target move starts on its piece");
                FUZZ_CHECK(IsPlayerMoveAllowed(&board, f, r, MoveToFile(targets[k]),
                                               MoveToRank(targets[k])),
                           "every target is an allowed move");
            }
        }
    for (int variant : {KingMustDie, AllMustDie}) {
        DetectGameEnd(&board, variant);
        FUZZ_CHECK(GetWinner() >= 0 && GetWinner() <= 2, "the winner is 0, 1 or 2");
        SetRulesVariant(variant);
        for (int side = Side1; side <= Side2; ++side) {
            Evaluate(&board, side);
            const PackedMove m = SearchMove(&board, 1, side, 1, RootBound, 1);
            FUZZ_CHECK(m == NoMove || m > 0, "the search returns a move or -1");
            if (m > 0) CheckMove(board, m, side);
            FUZZ_CHECK(Same(board, before), "the search restores the board");
        }
    }
    ResetEngineState();
}

void CheckRefusalMessage(const std::string& message) {
    FUZZ_CHECK(!message.empty(), "a refusal says why");
    for (char c : message)
        FUZZ_CHECK(c >= ' ' && c <= '~', "a refusal is one printable line");
}
