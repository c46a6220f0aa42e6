/*
 * Keeps a game as its start plus its moves and rebuilds a position by replaying them, so asking
 * for a late one costs a replay of the whole game. Whether rules_ is set picks the path: a classic
 * game replays packed moves through PositionAfter, an online game replays full moves from
 * variantStart_. In an online record the packed and full lists must grow and shrink together.
 */
#include "engine/notation/gamerecord.h"

#include <cassert>

#include "engine/rules/variantmovegen.h"

FenPosition PositionAfter(const FenPosition& position, PackedMove move) {
    assert(move > 0);
    FenPosition at = position;
    // Read before ApplyMove changes the board, while the mover is still on its from-square and a
    // captured piece on its to-square. A quiet piece move takes a clock of 7 to 8.
    const bool resets = KindOf(at.board.cell[MoveFromFile(move)][MoveFromRank(move)]) == Pawn ||
                        at.board.cell[MoveToFile(move)][MoveToRank(move)] != 0;
    at.halfMoveClock = resets ? 0 : at.halfMoveClock + 1;
    ApplyMove(&at.board, move);
    // Tested before the side is switched: number 1 stays 1 after side 2 moves and becomes 2 after
    // side 1 replies.
    if (at.sideToMove == Side1) ++at.moveNumber;
    at.sideToMove = OpponentOf(at.sideToMove);
    return at;
}

namespace {

// The move of `rules` with these squares in `at`, a promotion to a queen first; a move they do
// not allow keeps its squares, and a pawn that reaches its far rank becomes a queen, as the
// classic game has it.
VariantMove FullMoveOf(const VariantPosition& at, const Rules& rules, PackedMove move) {
    VariantMoveList moves;
    // The first match is returned, so the generator's order decides which promotion a packed move
    // stands for.
    GenerateVariantMoves(at, rules, &moves);
    for (const VariantMove& m : moves)
        if (m.Packed() == move) return m;
    VariantMove m{
        static_cast<std::int8_t>(MoveFromFile(move)), static_cast<std::int8_t>(MoveFromRank(move)),
        static_cast<std::int8_t>(MoveToFile(move)), static_cast<std::int8_t>(MoveToRank(move))};
    const int code = at.board.cell[m.fromFile][m.fromRank];
    if (KindOf(code) == Pawn && m.toRank == FarRankOf(SideOf(code))) m.promotion = Queen;
    return m;
}

} // namespace

GameRecord::GameRecord() : start_(InitialFenPosition()) {}

GameRecord::GameRecord(const FenPosition& start) : start_(start) {}

GameRecord::GameRecord(const VariantPosition& start, const Rules& rules)
    : start_{start.board, start.sideToMove, start.halfMoveClock, start.moveNumber}, rules_(rules),
      variantStart_(start) {}

bool GameRecord::FromInitialPosition() const {
    if (rules_) return variantStart_ == VariantStartPosition(rules_->castling);
    const FenPosition initial = InitialFenPosition();
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (start_.board.cell[f][r] != initial.board.cell[f][r]) return false;
    // A game set up with other counts needs its FEN to be read back as it was.
    return start_.sideToMove == Side2 && start_.halfMoveClock == 0 && start_.moveNumber == 1;
}

void GameRecord::Push(PackedMove move) {
    assert(move > 0);
    // The move is completed against the position reached so far, so this must run before anything
    // is appended; the other overload then fills both lists.
    if (rules_) return Push(FullMoveOf(VariantPositionAt(moves_.size()), *rules_, move));
    moves_.push_back(move);
    result_ = 0;
}

void GameRecord::Push(const VariantMove& move) {
    assert(rules_ && "full moves only in an online game's record");
    moves_.push_back(move.Packed());
    fullMoves_.push_back(move);
    result_ = 0;
}

void GameRecord::Pop() {
    if (!moves_.empty()) moves_.pop_back();
    if (!fullMoves_.empty()) fullMoves_.pop_back();
    result_ = 0;
}

VariantPosition GameRecord::VariantPositionAt(std::size_t ply) const {
    assert(ply <= moves_.size());
    if (!rules_) {
        // PositionAt calls back here only when rules_ is set, so the two never recurse endlessly.
        const FenPosition at = PositionAt(ply);
        VariantPosition position = VariantPositionOf(at.board, at.sideToMove);
        position.halfMoveClock = at.halfMoveClock;
        position.moveNumber = at.moveNumber;
        return position;
    }
    VariantPosition at = variantStart_;
    for (std::size_t k = 0; k < ply && k < fullMoves_.size(); ++k)
        MakeVariantMove(&at, fullMoves_[k]);
    return at;
}

FenPosition GameRecord::PositionAt(std::size_t ply) const {
    assert(ply <= moves_.size());
    if (rules_) {
        const VariantPosition at = VariantPositionAt(ply);
        return {at.board, at.sideToMove, at.halfMoveClock, at.moveNumber};
    }
    FenPosition at = start_;
    for (std::size_t k = 0; k < ply && k < moves_.size(); ++k)
        at = PositionAfter(at, moves_[k]);
    return at;
}

bool IsSameGame(const GameRecord& a, const GameRecord& b) {
    if (a.OnlineGameRules() != b.OnlineGameRules()) return false;
    if (a.OnlineGameRules())
        return a.FullMoves() == b.FullMoves() && a.VariantStart() == b.VariantStart();
    // The FEN text covers the clock and move number too, so equal boards with different counts are
    // different games.
    return a.Moves() == b.Moves() && WriteFen(a.Start()) == WriteFen(b.Start());
}
