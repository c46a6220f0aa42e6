/*
 * Holds the game's moves and, beside them, a mark for each stored history position and the groups
 * of moves taken back. A mark keeps the record's generation and length, so a take-back knows how
 * many moves to drop and whether the record is still the same one. HistoryPushed must come before
 * Played for a move Undo may take back. After a finished game StartGame only notes the next start,
 * and the next recorded event replaces the record.
 */
#include "session/gamerecordkeeper.h"

#include <cassert>
#include <cstring>

#include "engine/rules/movegen.h"
#include "session/movehistory.h"

namespace {

bool SameCells(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsAllowed(const Board& board, int side, PackedMove move) {
    MoveList moves;
    // The result is the index of the last move, so the loop includes it.
    const int last = GenerateMoves(&board, moves, side);
    for (int i = 0; i <= last; ++i)
        if (moves[i] == move) return true;
    return false;
}

FenPosition PositionOf(const Board& board, int side) {
    FenPosition position;
    position.board = board;
    position.sideToMove = side;
    return position;
}

} // namespace

void GameRecordKeeper::StartGame(const FenPosition& start) {
    redo_.clear();
    marks_.clear();
    if (game_.Result() != 0) {
        pending_ = true;
        pendingStart_ = start;
        // current_ already follows the new board, while game_ still holds the finished game.
        current_ = start;
        return;
    }
    Replace(GameRecord(start));
}

void GameRecordKeeper::SetUp(const GameRecord& game, const GameTerms& terms,
                             const std::optional<PgnHeader>& given) {
    redo_.clear();
    marks_.clear();
    Replace(game, terms, given);
}

// A record started afresh has no moves, so `terms` matters only for a game set up whole.
void GameRecordKeeper::Replace(const GameRecord& game, const GameTerms& terms,
                               const std::optional<PgnHeader>& given) {
    game_ = game;
    terms_.assign(game.Moves().size(), terms);
    given_ = given;
    current_ = game_.Current();
    pending_ = false;
    // Marks made before this no longer match, so a take-back cannot cut the new record at an old
    // ply.
    ++generation_;
}

void GameRecordKeeper::BeginPendingGame() {
    if (pending_) Replace(GameRecord(pendingStart_));
}

void GameRecordKeeper::HistoryPushed() {
    // The pending game has to begin first, or the mark would carry the finished game's generation
    // and length.
    BeginPendingGame();
    marks_.push_back({generation_, game_.Moves().size()});
    // The history drops its oldest position when full; the marks follow it.
    while (marks_.size() > static_cast<std::size_t>(HistoryCapacity))
        marks_.pop_front();
}

void GameRecordKeeper::Played(const Board& before, int side, PackedMove move,
                              const GameTerms& terms) {
    BeginPendingGame();
    redo_.clear();
    Board after = before;
    ApplyMove(&after, move);
    if (!IsAllowed(before, side, move)) {
        // No record can hold it; the game goes on from where it stands.
        Replace(GameRecord(PositionOf(after, OpponentOf(side))));
        return;
    }
    // The same board with the other side to move also breaks the record, as when one side moves
    // twice.
    if (current_.sideToMove != side || !SameCells(current_.board, before))
        Replace(GameRecord(PositionOf(before, side)));
    game_.Push(move);
    terms_.push_back(terms);
    current_ = PositionAfter(current_, move);
}

void GameRecordKeeper::Finished(int winner) {
    // Otherwise the result would overwrite that of the finished game still kept.
    BeginPendingGame();
    game_.SetResult(winner);
}

void GameRecordKeeper::TookBack(const Board& restored, int sideToMove) {
    BeginPendingGame();
    const bool matched = !marks_.empty() && marks_.back().generation == generation_ &&
                         marks_.back().ply <= game_.Moves().size();
    const std::size_t ply = matched ? marks_.back().ply : 0;
    // The mark goes even when unmatched, as the history has given up its position too.
    if (!marks_.empty()) marks_.pop_back();
    if (matched) {
        // With six moves and a mark at ply 4, the last two become one redo group.
        std::vector<PackedMove> taken(game_.Moves().begin() + static_cast<std::ptrdiff_t>(ply),
                                      game_.Moves().end());
        while (game_.Moves().size() > ply)
            game_.Pop();
        terms_.resize(ply);
        current_ = game_.Current();
        if (SameCells(current_.board, restored)) {
            redo_.push_back(std::move(taken));
            return;
        }
    }
    // The history and the record parted (the record was started afresh since): the record
    // starts again from the restored position, and nothing can be redone.
    redo_.clear();
    const auto marks = marks_;
    Replace(GameRecord(PositionOf(restored, sideToMove)));
    marks_ = marks;
}

std::optional<std::size_t> GameRecordKeeper::TakeBackPly() const {
    if (pending_ || marks_.empty() || marks_.back().generation != generation_ ||
        marks_.back().ply > game_.Moves().size())
        return std::nullopt;
    return marks_.back().ply;
}

void GameRecordKeeper::TakeBackTo(std::size_t ply) {
    assert(!pending_ && ply <= game_.Moves().size());
    assert(!TakeBackPly() || *TakeBackPly() < ply); // the history's own take-backs come first
    std::vector<PackedMove> taken(game_.Moves().begin() + static_cast<std::ptrdiff_t>(ply),
                                  game_.Moves().end());
    // An empty group would make CanRedo true with nothing to redo.
    if (taken.empty()) return;
    while (game_.Moves().size() > ply)
        game_.Pop();
    terms_.resize(ply);
    current_ = game_.Current();
    redo_.push_back(std::move(taken));
}

std::vector<PackedMove> GameRecordKeeper::Redo(const Board& board, const GameTerms& terms) {
    if (redo_.empty()) return {};
    // The newest group continues from current_ only; on another board all groups are dropped.
    if (pending_ || !SameCells(current_.board, board)) {
        redo_.clear();
        return {};
    }
    std::vector<PackedMove> moves = std::move(redo_.back());
    redo_.pop_back();
    // Marked before the moves go in, so that the next take-back removes the whole group again.
    HistoryPushed();
    for (PackedMove move : moves) {
        game_.Push(move);
        terms_.push_back(terms);
        current_ = PositionAfter(current_, move);
    }
    return moves;
}
