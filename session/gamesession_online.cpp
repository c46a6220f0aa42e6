// The game session under the online games' rules (Antichess, Giveaway, Suicide): the player's
// moves with en passant, castling and the choice of a promotion piece, the computer's replies
// from the online search, and the end of the game, draws included.
#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/expert/timebudget.h"
#include "engine/expert/variantsearch.h"
#include "engine/rules/capturers.h"
#include "engine/rules/settings.h"
#include "engine/rules/variantmovegen.h"
#include "session/gamesession.h"
#include "session/gamestate.h"
#include "session/movehistory.h"
#include "session/waitscope.h"

namespace {

// What a played move alters: PlayOnline returns it, and ComputerRepliesOnline paints it before the
// search starts.
constexpr Changes Shown = BoardChange | MarksChange | RecordChange;
// The hint looks at least this deep, deeper than the computer's own moves at Easy.
constexpr int MinimumHintDepth = 4;
constexpr int AutoplayPauseMs = 200;

// The order in which the chooser offers the pieces does not matter here: the window asks.
KindSet PromotionsOf(const VariantMoveList& moves, int fromFile, int fromRank, int toFile,
                     int toRank) {
    // Stays empty both for an ordinary move and for one the rules forbid; PlayerOnlineMove tells
    // the two apart by looking the move up afterwards.
    KindSet kinds = 0;
    for (const VariantMove& m : moves)
        if (m.fromFile == fromFile && m.fromRank == fromRank && m.toFile == toFile &&
            m.toRank == toRank && m.promotion != NoKind)
            kinds |= KindBit(static_cast<PieceKind>(m.promotion));
    return kinds;
}

} // namespace

// Rebuilds the start position after a change of rules. The callers set or reset online_ first,
// because the new value decides which kind of record is made and which castling rights it carries.
void GameSession::FitUnplayedStart() {
    VariantPosition start = record_.CurrentVariant();
    const VariantPosition initial = VariantStartPosition(false);
    // Castling rights are left out of the comparison: rules without castling may have cleared
    // them, and the position must still count as the initial one to get them back.
    const bool fromInitial =
        std::memcmp(&start.board, &initial.board, sizeof start.board) == 0 && start.sideToMove == Side2;
    if (!online_) {
        // The classic start takes only the board, the side to move and the two counters; castling
        // rights are dropped here.
        record_.ReplaceUnplayedStart(GameRecord(FenPosition{
            start.board, start.sideToMove, start.halfMoveClock, start.moveNumber}));
        return;
    }
    // Only the initial position regains rights. Any other start keeps those it has, unless the new
    // rules know no castling, in which case the next line clears them.
    if (fromInitial) start.castling = VariantStartPosition(online_->castling).castling;
    if (!online_->castling) start.castling = 0;
    record_.ReplaceUnplayedStart(GameRecord(start, *online_));
}

// The generated moves serve only when the player is the side to move, since the generator lists
// that side's moves; otherwise the answer comes from the board alone.
std::vector<SquareRef> GameSession::ShownCapturers() const {
    const VariantPosition position = ShownVariantPosition();
    if (!online_ || position.sideToMove != playerSide_)
        return CapturingPieces(ShownBoard(), playerSide_);
    std::vector<SquareRef> squares;
    // The loop below does not test for captures. It relies on captures being compulsory, so that
    // once one exists every generated move is one; without this return, quiet moves would count as
    // capturers.
    if (!HasVariantCapture(position, *online_)) return squares;
    VariantMoveList moves;
    GenerateVariantMoves(position, *online_, &moves);
    for (const VariantMove& m : moves) {
        const SquareRef from = MakeSquare(m.fromFile, m.fromRank);
        if (std::find(squares.begin(), squares.end(), from) == squares.end())
            squares.push_back(from);
    }
    return squares;
}

VariantPosition GameSession::ShownVariantPosition() const {
    // Taken from the record by ply, because move generation needs a full VariantPosition and
    // shown_ is not one.
    if (shownPly_) return record_.Game().VariantPositionAt(*shownPly_);
    return record_.CurrentVariant();
}

// Needs online_ to be set. The count is zeroed before the loop because the duplicate check looks
// at the targets gathered so far.
void GameSession::SelectOnlinePiece(const VariantPosition& position, int file, int rank) {
    gGameState.SelectedSquare = MakeSquare(file, rank);
    gGameState.TargetCount = 0;
    VariantMoveList moves;
    GenerateVariantMoves(position, *online_, &moves);
    for (const VariantMove& m : moves) {
        if (m.fromFile != file || m.fromRank != rank) continue;
        // A pawn's promotions share their squares: one target for them all.
        if (IsTargetSquare(gGameState, m.toFile, m.toRank)) continue;
        gGameState.TargetMoves[gGameState.TargetCount++] = m.Packed();
    }
}

// Turns the selected square and the clicked one into a legal move without changing the game.
// Nothing comes back when no generated move fits or when the promotion choice is not among the
// allowed pieces.
std::optional<VariantMove> GameSession::PlayerOnlineMove(const VariantPosition& position,
                                                         int file, int rank) {
    const int fromFile = SquareFile(gGameState.SelectedSquare);
    const int fromRank = SquareRank(gGameState.SelectedSquare);
    VariantMoveList moves;
    GenerateVariantMoves(position, *online_, &moves);
    const KindSet kinds = PromotionsOf(moves, fromFile, fromRank, file, rank);
    int promotion = NoKind;
    if (kinds != 0) {
        // One piece allowed needs no question.
        const bool single = (kinds & (kinds - 1)) == 0;
        // Clearing the lowest bit leaves zero only if one bit was set: 8 & 7 is 0, so the bit's
        // index, 3, is the piece, while 12 & 11 is 8 and the player is asked.
        promotion = single ? std::countr_zero(kinds) : listener_.ChoosePromotion(kinds, playerSide_);
        if (!HoldsKind(kinds, promotion)) return std::nullopt;
    }
    // For an ordinary move promotion is still NoKind, so the same comparison serves both cases.
    for (const VariantMove& m : moves)
        if (m.fromFile == fromFile && m.fromRank == fromRank && m.toFile == file &&
            m.toRank == rank && m.promotion == promotion)
            return m;
    return std::nullopt;
}

// A move made while an earlier position is shown brings the current one back.
Changes GameSession::PlayOnline(const VariantMove& move) {
    const Changes shown = ShowCurrent();
    // Read before the move is recorded, since afterwards the record has the other side to move and
    // the clock would be told the wrong one.
    const int side = record_.CurrentVariant().sideToMove;
    record_.PlayedOnline(move, *online_, CurrentTerms());
    // Copied from the record instead of moving one piece, so castling's rook and a pawn taken en
    // passant come out right.
    board_ = record_.CurrentVariant().board;
    if (ClockMayRun()) clock_.MoveMade(side);
    gGameState.LastMoveSquare = MakeSquare(move.toFile, move.toRank);
    return shown | Shown;
}

std::optional<VariantMove> GameSession::SearchOnline(const VariantPosition& position,
                                                     int depth) const {
    expert::VariantSearcher searcher;
    return searcher.Search(position, *online_, expert::Limits{.depth = depth},
                           record_.EarlierKeys());
}

// With the computer player this returns at once and the callback finishes the reply; otherwise the
// search runs here and the result is complete on return.
Changes GameSession::ComputerRepliesOnline() {
    // The player's move must be on the screen before the search blocks the thread.
    gGameState.SelectedSquare = NoSquare;
    listener_.ShowNow(Shown);
    const VariantPosition position = record_.CurrentVariant();
    if (UsesComputerPlayer()) {
        // Makes Tick and Hint stand back while the reply is pending, and tells ChangeTerms to
        // start it again under the new terms.
        replyOwed_ = true;
        const int computer = OpponentOf(playerSide_);
        computer_->SetMoveBudget(clock_.Enabled() ? MoveBudget(clock_.Remaining(computer),
                                                               clock_.Control().incrementMs)
                                                  : 0);
        computer_->ThinkOnline(position, *online_, record_.EarlierKeys(),
                               [this](std::optional<VariantMove> reply) {
                                   // Cleared before either path reports, so the listener never
                                   // hears of a finished reply that still counts as owed.
                                   replyOwed_ = false;
                                   // A reply that comes after the computer's flag fell is too late.
                                   if (const Changes flag = CheckFlag(); flag.Any()) {
                                       listener_.Changed(ReplyChange | flag);
                                       return;
                                   }
                                   listener_.Changed(ReplyChange | ApplyOnlineReply(reply));
                               });
        return ReplyChange;
    }
    return ApplyOnlineReply(SearchOnline(position, GetSearchDepth()));
}

// An empty reply means the computer has no move: the last move's mark goes, and the end check
// gives the verdict.
Changes GameSession::ApplyOnlineReply(std::optional<VariantMove> reply) {
    gGameState.Side1Next = Side1NextAfterReply();
    Changes changes = MarksChange;
    if (reply)
        changes |= PlayOnline(*reply);
    else
        gGameState.LastMoveSquare = NoSquare;
    return changes | EndOnlineGameIfDecided(false);
}

Changes GameSession::OnlineTick(int side) {
    const auto storePlayersPosition = [this, side] {
        if (side != playerSide_) return;
        PushPosition(board_);
        record_.HistoryPushed();
    };
    const VariantPosition position = record_.CurrentVariant();
    if (UsesComputerPlayer()) {
        computer_->ThinkOnline(position, *online_, record_.EarlierKeys(),
                               [this, side, storePlayersPosition](std::optional<VariantMove> move) {
                                   // Stored only now, so that a search that is stopped leaves
                                   // nothing in the history.
                                   storePlayersPosition();
                                   listener_.Changed(FinishOnlineTick(side, move));
                               });
        return {};
    }
    // Only positions with the player to move are stored, so each Undo lands on one of them.
    storePlayersPosition();
    listener_.Pause(AutoplayPauseMs);
    WaitScope wait(listener_);
    return FinishOnlineTick(side, SearchOnline(position, GetSearchDepth()));
}

Changes GameSession::FinishOnlineTick(int side, std::optional<VariantMove> move) {
    (void)side;
    Changes changes = MarksChange;
    if (move)
        changes |= PlayOnline(*move);
    else
        gGameState.LastMoveSquare = NoSquare;
    // Must follow the move, as the selected piece may just have been taken, and precede ShowNow,
    // which paints the marks.
    RefreshSelection();
    gGameState.Side1Next = gGameState.Side1Next == 1 ? 0 : 1;
    listener_.ShowNow(changes);
    return changes | EndOnlineGameIfDecided(true);
}

Changes GameSession::OnlineHint() {
    const VariantPosition position = ShownVariantPosition();
    if (UsesComputerPlayer()) {
        const std::vector<PositionKey> earlier =
            shownPly_ ? std::vector<PositionKey>{} : record_.EarlierKeys();
        computer_->ThinkOnline(position, *online_, earlier,
                               [this, at = shownPly_](std::optional<VariantMove> move) {
                                   // Asked at ply 6 and answered while ply 7 is shown, the hint
                                   // would mark the wrong board, so it is dropped.
                                   if (shownPly_ != at) return;
                                   listener_.Changed(ShowHint(move ? move->Packed() : NoMove));
                               });
        return {};
    }
    // A search depth of 2 is raised to 4, while 6 stays 6.
    const int depth = GetSearchDepth() >= MinimumHintDepth ? GetSearchDepth() : MinimumHintDepth;
    const std::optional<VariantMove> move = SearchOnline(position, depth);
    return ShowHint(move ? move->Packed() : NoMove);
}

// The rules' own verdict on the position as it stands: a side that lost everything or has no
// move, fifty moves, the third repetition.
Changes GameSession::EndOnlineGameIfDecided(bool autoplay) {
    const GameEnd end = GameEndOf(record_.CurrentVariant(), *online_, record_.EarlierKeys());
    // Set before the early return, so an undecided position also overwrites the winner.
    SetWinner(end.winner);
    if (!end.Over()) return {};
    if (end.draw) {
        const Changes stopped = autoplay ? StopTicks() : Changes{};
        return stopped | FinishGame("Draw.", DrawnGame);
    }
    if (!autoplay)
        return FinishGame(end.winner == playerSide_ ? "You won!" : "I won!", end.winner);
    // In autoplay the ticks stop before the game is finished, and the result names the colour,
    // Side1 being Black, since the computer plays both sides.
    const Changes stopped = StopTicks();
    return stopped | FinishGame(end.winner == Side1 ? "Black wins!" : "White wins!", end.winner);
}
