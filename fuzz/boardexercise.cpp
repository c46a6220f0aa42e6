/*
 * Puts one accepted board through the engine and aborts on the first broken promise. The board
 * itself is checked first, then its move lists and single-piece targets, then game end, evaluation
 * and search under both rules variants; last, the fast search is held against the reference. The
 * variant and the node counters are global state, so the steps set what they rely on.
 */
#include "fuzz/boardexercise.h"

#include <cstring>

#include "engine/rules/boardcheck.h"
#include "engine/reference/search.h"
#include "engine/classic/search.h"
#include "fuzz/fuzzcheck.h"

namespace {

bool Same(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

// The order matters: NoMove is -1 and must be refused before it is unpacked, and the squares must
// lie on the board before they index its cells. The last check passes an empty target or an enemy
// piece.
void CheckMove(const Board& board, PackedMove m, int side) {
    FUZZ_CHECK(m > 0, "a listed move is a real move");
    const int ff = MoveFromFile(m), fr = MoveFromRank(m), tf = MoveToFile(m), tr = MoveToRank(m);
    FUZZ_CHECK(OnBoard(ff, fr) && OnBoard(tf, tr), "a move stays on the board");
    FUZZ_CHECK(SideOf(board.cell[ff][fr]) == side, "a move starts on a piece of its side");
    FUZZ_CHECK(SideOf(board.cell[tf][tr]) != side, "a move never lands on its own piece");
}

// One call of the fast search against the same call of the plain one.
void CompareSearch(const Board& board, int maximising, int side, int depth, int bound, int root) {
    Board fast = board, plain = board;
    ResetSearchNodeCount();
    reference::ResetSearchNodeCount();
    const int f = SearchMove(&fast, maximising, side, depth, bound, root);
    const int r = reference::SearchMove(&plain, maximising, side, depth, bound, root);
    FUZZ_CHECK(f == r, "the fast search returns what the reference returns");
    // Equal values can hide a different cut-off, which the node counts reveal.
    FUZZ_CHECK(SearchNodeCount() == reference::SearchNodeCount(),
               "the fast search visits as many nodes as the reference");
    FUZZ_CHECK(Same(fast, board), "the search restores the board");
}

// The fast search against the plain one at the depths a fuzz run can afford: the game's root
// call, which never cuts, and inner nodes of either kind at the leaves and one ply above them,
// with a bound that may. One rules variant per board, picked by its cells, so that both are
// covered across a run at half the cost.
void CompareSearches(const Board& board) {
    // The choice depends on the cells alone, so a failure repeats: a sum of 74 picks KingMustDie,
    // 75 picks AllMustDie.
    int sum = 0;
    for (const auto& file : board.cell)
        for (PieceCode c : file)
            sum += c;
    const int variant = sum % 2 == 0 ? KingMustDie : AllMustDie;
    SetRulesVariant(variant);
    ResetPieceValues();
    for (int side = Side1; side <= Side2; ++side)
        for (int depth = 0; depth <= 1; ++depth) {
            CompareSearch(board, 1, side, depth, RootBound, 1);
            // At depth 1 with bound 0 the maximiser stops once a child is worth 0 or more and
            // returns that value plus one, so 5 comes back as 6. The minimiser mirrors this: -5
            // becomes -6.
            CompareSearch(board, 1, side, depth, 0, 0);
            CompareSearch(board, 0, side, depth, 0, 0);
        }
}

} // namespace

void ExerciseAcceptedBoard(const Board& accepted) {
    FUZZ_CHECK(!CheckBoard(accepted), "an accepted board passes CheckBoard");
    const Board before = accepted;
    Board board = accepted;
    for (int side = Side1; side <= Side2; ++side) {
        MoveList list;
        // The result is the index of the last move, so -1 means an empty list.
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
            // Starts outside the accepted range, so a call that never writes the count fails the
            // check below.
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
        // DetectGameEnd takes the variant as an argument, but the search reads the global one.
        SetRulesVariant(variant);
        for (int side = Side1; side <= Side2; ++side) {
            Evaluate(&board, side);
            const PackedMove m = SearchMove(&board, 1, side, 1, RootBound, 1);
            FUZZ_CHECK(m == NoMove || m > 0, "the search returns a move or -1");
            if (m > 0) CheckMove(board, m, side);
            FUZZ_CHECK(Same(board, before), "the search restores the board");
        }
    }
    CompareSearches(board);
    // Later inputs run in the same process, so global state is reset here. The reference keeps a
    // node count of its own.
    ResetEngineState();
    reference::ResetSearchNodeCount();
}

void CheckRefusalMessage(const std::string& message) {
    FUZZ_CHECK(!message.empty(), "a refusal says why");
    // Bytes above ASCII fail whether char is signed or not: 0xE9 is either -23 or 233.
    for (char c : message)
        FUZZ_CHECK(c >= ' ' && c <= '~', "a refusal is one printable line");
}
