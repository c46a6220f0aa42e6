/*
 * Keeps a game's move record, with the terms each move was played under, in step with a history of
 * positions that callers push and take back. HistoryPushed marks the record's length and must come
 * before the move it belongs to; Played or PlayedOnline then appends that move. TookBack cuts the
 * record to the newest mark and saves the moves for Redo. Whenever the record is started afresh,
 * the generation number rises, so marks made earlier no longer match. A game started after a
 * finished one stays pending, and the finished record stays in place until the next event.
 */
#include "session/gamerecordkeeper.h"

#include <cassert>
#include <cstring>

#include "engine/rules/movegen.h"
#include "session/movehistory.h"

namespace {

// Compares every byte of the two boards, so a field added to Board becomes part of what counts as
// the same position.
bool SameCells(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsAllowed(const Board& board, int side, PackedMove move) {
    MoveList moves;
    // GenerateMoves gives the index of the last move, not a count, hence the <= below; a negative
    // result means the loop never runs.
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

// A classic move as the online record keeps its moves, for the redo list.
VariantMove FullMoveOf(PackedMove move) {
    // Only the four coordinates are filled in; Redo needs no more, since it packs the move again
    // before pushing it on a classic record.
    VariantMove full;
    full.fromFile = static_cast<std::int8_t>(MoveFromFile(move));
    full.fromRank = static_cast<std::int8_t>(MoveFromRank(move));
    full.toFile = static_cast<std::int8_t>(MoveToFile(move));
    full.toRank = static_cast<std::int8_t>(MoveToRank(move));
    return full;
}

// The moves of `game` from `ply` on, as the redo list keeps them.
std::vector<VariantMove> MovesFrom(const GameRecord& game, std::size_t ply) {
    std::vector<VariantMove> moves;
    for (std::size_t k = ply; k < game.Moves().size(); ++k)
        moves.push_back(game.OnlineGameRules() ? game.FullMoves()[k] : FullMoveOf(game.Moves()[k]));
    return moves;
}

} // namespace

void GameRecordKeeper::StartGame(const FenPosition& start) {
    redo_.clear();
    marks_.clear();
    // The finished record stays readable in game_, while both current positions already show the
    // new start.
    if (game_.Result() != 0) {
        pending_ = true;
        pendingStart_ = GameRecord(start);
        current_ = start;
        variantCurrent_ = pendingStart_.VariantPositionAt(0);
        return;
    }
    Replace(GameRecord(start));
}

void GameRecordKeeper::StartGame(const VariantPosition& start, const Rules& rules) {
    redo_.clear();
    marks_.clear();
    if (game_.Result() != 0) {
        pending_ = true;
        pendingStart_ = GameRecord(start, rules);
        current_ = pendingStart_.Current();
        variantCurrent_ = start;
        return;
    }
    Replace(GameRecord(start, rules));
}

std::vector<PositionKey> GameRecordKeeper::EarlierKeys() const {
    std::vector<PositionKey> keys;
    // While a game is pending, game_ is still the finished one, and its keys would be wrong for
    // the new game.
    if (pending_ || !game_.OnlineGameRules()) return keys;
    VariantPosition at = game_.VariantStart();
    for (const VariantMove& move : game_.FullMoves()) {
        // The key is taken before the move is made, so the current position is left out: after
        // three moves the keys are those of plies 0, 1 and 2.
        keys.push_back(KeyOf(at));
        MakeVariantMove(&at, move);
    }
    return keys;
}

GameRecord GameRecordKeeper::FreshRecord(const Board& board, int sideToMove) const {
    if (!game_.OnlineGameRules()) return GameRecord(PositionOf(board, sideToMove));
    return GameRecord(VariantPositionOf(board, sideToMove), *game_.OnlineGameRules());
}

void GameRecordKeeper::FollowGame() {
    current_ = game_.Current();
    variantCurrent_ = game_.VariantPositionAt(game_.Moves().size());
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
    // terms_ holds one entry per recorded move, so it has to grow and shrink together with the
    // record.
    terms_.assign(game.Moves().size(), terms);
    given_ = given;
    FollowGame();
    pending_ = false;
    ++generation_;
}

void GameRecordKeeper::BeginPendingGame() {
    if (pending_) Replace(pendingStart_);
}

void GameRecordKeeper::HistoryPushed() {
    BeginPendingGame();
    // The mark is the number of moves before the coming one: with 4 moves recorded it holds 4, and
    // taking back returns to that length.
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
    // The record can take the move only if it stands at the same board with the same side to move
    // and is a classic one; otherwise a new record starts from `before`.
    if (current_.sideToMove != side || !SameCells(current_.board, before) ||
        game_.OnlineGameRules())
        Replace(GameRecord(PositionOf(before, side)));
    game_.Push(move);
    terms_.push_back(terms);
    current_ = PositionAfter(current_, move);
    variantCurrent_ = game_.VariantPositionAt(game_.Moves().size());
}

void GameRecordKeeper::PlayedOnline(const VariantMove& move, const Rules& rules,
                                    const GameTerms& terms) {
    BeginPendingGame();
    redo_.clear();
    // A classic record has no online rules and so differs from any `rules`; it too is started
    // afresh here.
    if (game_.OnlineGameRules() != rules) {
        // The rules changed in the game: it goes on under the new ones from where it stands,
        // with no castling right they do not know.
        VariantPosition from = variantCurrent_;
        if (!rules.castling) from.castling = 0;
        Replace(GameRecord(from, rules));
    }
    game_.Push(move);
    terms_.push_back(terms);
    MakeVariantMove(&variantCurrent_, move);
    current_ = {variantCurrent_.board, variantCurrent_.sideToMove, variantCurrent_.halfMoveClock,
                variantCurrent_.moveNumber};
}

void GameRecordKeeper::ReplaceUnplayedStart(const GameRecord& start) {
    assert(start.Moves().empty());
    if (pending_) {
        pendingStart_ = start;
        current_ = start.Current();
        variantCurrent_ = start.VariantPositionAt(0);
        return;
    }
    // Moves waiting for redo were played from the present start, so they rule out a new one just
    // as recorded moves do.
    if (!game_.Moves().empty() || !redo_.empty()) return;
    const auto marks = marks_;
    Replace(start, {}, given_);
    marks_ = marks;
}

void GameRecordKeeper::Finished(int winner) {
    // The pending game must begin first, or the result would overwrite that of the game finished
    // before it.
    BeginPendingGame();
    game_.SetResult(winner);
}

void GameRecordKeeper::TookBack(const Board& restored, int sideToMove) {
    BeginPendingGame();
    // A mark counts only if the record has not been started afresh since and still reaches that
    // far.
    const bool matched = !marks_.empty() && marks_.back().generation == generation_ &&
                         marks_.back().ply <= game_.Moves().size();
    const std::size_t ply = matched ? marks_.back().ply : 0;
    // The mark goes even when it does not match, because the history has dropped its position too.
    if (!marks_.empty()) marks_.pop_back();
    if (matched) {
        // With 6 moves and a mark of 4, the last two are saved as one group, and a single Redo
        // brings both back.
        std::vector<VariantMove> taken = MovesFrom(game_, ply);
        while (game_.Moves().size() > ply)
            game_.Pop();
        terms_.resize(ply);
        FollowGame();
        if (SameCells(current_.board, restored)) {
            redo_.push_back(std::move(taken));
            return;
        }
    }
    // The history and the record parted (the record was started afresh since): the record
    // starts again from the restored position, and nothing can be redone.
    redo_.clear();
    const auto marks = marks_;
    Replace(FreshRecord(restored, sideToMove));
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
    // With 6 moves and a mark of 4, only a ply above 4 is allowed here; going back to 4 itself is
    // TookBack's work, which also removes the mark.
    assert(!TakeBackPly() || *TakeBackPly() < ply); // the history's own take-backs come first
    std::vector<VariantMove> taken = MovesFrom(game_, ply);
    if (taken.empty()) return;
    while (game_.Moves().size() > ply)
        game_.Pop();
    terms_.resize(ply);
    FollowGame();
    redo_.push_back(std::move(taken));
}

std::vector<PackedMove> GameRecordKeeper::Redo(const Board& board, const GameTerms& terms) {
    if (redo_.empty()) return {};
    // Once the board has moved away from the record, no saved group fits any more, so all of them
    // are dropped.
    if (pending_ || !SameCells(current_.board, board)) {
        redo_.clear();
        return {};
    }
    std::vector<VariantMove> full = std::move(redo_.back());
    redo_.pop_back();
    // The mark has to be set before the moves are pushed, so that the next TookBack removes the
    // whole group again.
    HistoryPushed();
    std::vector<PackedMove> moves;
    for (const VariantMove& move : full) {
        if (game_.OnlineGameRules())
            game_.Push(move);
        else
            game_.Push(move.Packed());
        // Redone moves get the terms passed in now; those they were first played under went when
        // they were taken back.
        terms_.push_back(terms);
        moves.push_back(move.Packed());
    }
    FollowGame();
    return moves;
}
