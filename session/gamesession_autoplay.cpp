// The game session's autoplay, Stop, the hint, and the changes of level and rules.
#include "engine/classic/search.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "session/gamesession.h"
#include "session/gamestate.h"
#include "session/movehistory.h"
#include "session/waitscope.h"

namespace {

constexpr int AutoplayPauseMs = 200;
// The hint looks at least this deep, deeper than the computer's own moves at Easy.
constexpr int MinimumHintDepth = 4;

} // namespace

Changes GameSession::Autoplay() {
    Changes changes = CancelSearch();
    // Which also clears the hint and gives the first tick to side 1; the player keeps its side
    // for when Stop hands the game back.
    changes |= LayOutNewGame();
    gGameState.AutoplayOn = 1;
    StartTicks();
    RunClock(); // which stops it: the computer's games against itself are not timed
    return changes | TimerStartChange;
}

Changes GameSession::Tick() {
    // While the computer thinks about this tick's move, or owes the player a reply, later
    // ticks wait for it.
    if (gGameState.AutoplayOn == 0 || finishedShown_ || IsThinking() || replyOwed_) return {};
    const int side = gGameState.Side1Next == 1 ? Side1 : Side2;
    if (online_) return OnlineTick(side);
    if (UsesComputerPlayer()) return ExpertTick(side);
    if (side == playerSide_) {
        PushPosition(board_);
        record_.HistoryPushed();
    }
    listener_.Pause(AutoplayPauseMs);
    WaitScope wait(listener_);
    PackedMove move = TakeFreshOpening();
    if (move == NoMove) move = SearchMove(&board_, 1, side, GetSearchDepth(), RootBound, 1);
    return FinishTick(side, move);
}

// No pause before the move: the second of thought paces the game instead, and a sleeping
// thread could not paint.
Changes GameSession::ExpertTick(int side) {
    const auto storePlayersPosition = [this, side] {
        if (side != playerSide_) return;
        PushPosition(board_);
        record_.HistoryPushed();
    };
    if (const PackedMove opening = TakeFreshOpening(); opening != NoMove) {
        storePlayersPosition();
        return FinishTick(side, opening);
    }
    computer_->Think(board_, side, GetRulesVariant(),
                     [this, side, storePlayersPosition](PackedMove move) {
                         // Stored only now, so that a search that is stopped leaves nothing in the
                         // history.
                         storePlayersPosition();
                         listener_.Changed(FinishTick(side, move));
                     });
    return {};
}

Changes GameSession::FinishTick(int side, PackedMove move) {
    Changes changes = MarksChange;
    if (move == NoMove)
        gGameState.LastMoveSquare = NoSquare;
    else
        changes |= Play(move);
    RefreshSelection();
    gGameState.Side1Next = gGameState.Side1Next == 1 ? 0 : 1;
    listener_.ShowNow(changes);
    return changes |
           EndGameIfDecided({.sideWithoutMove = move == NoMove ? side : 0, .autoplay = true});
}

// The first move of a fresh game, once; NoMove when the game is not fresh or the pawn is gone.
PackedMove GameSession::TakeFreshOpening() {
    if (gGameState.FreshGame != 1) return NoMove;
    gGameState.FreshGame = 0;
    return PresetOpening();
}

// Clicks are handled during autoplay, so a tick can move or take the piece the player has
// selected meanwhile, or change where it may go: the selection stays only on a piece of the
// player's, with its targets in the new position.
void GameSession::RefreshSelection() {
    const SquareRef selected = gGameState.SelectedSquare;
    if (selected == NoSquare) return;
    const int file = SquareFile(selected), rank = SquareRank(selected);
    if (SideOf(board_.cell[file][rank]) != playerSide_) {
        gGameState.SelectedSquare = NoSquare;
        return;
    }
    if (online_) return SelectOnlinePiece(record_.CurrentVariant(), file, rank);
    ListPieceTargets(&board_, file, rank, gGameState.TargetMoves, &gGameState.TargetCount,
                     playerSide_);
}

// Stops the search, makes the change, then lets the computer make the reply it still owes the
// player, under the new terms: a change of mind about the level never skips its turn.
template <typename Edit> Changes GameSession::ChangeTerms(Edit edit) {
    const bool owed = replyOwed_;
    Changes changes = ShowCurrent();
    changes |= CancelSearch();
    changes |= edit();
    if (owed) changes |= ComputerReplies();
    RunClock();
    return changes;
}

Changes GameSession::Stop() {
    return ChangeTerms([this] {
        gGameState.HintMove.FromFile = -1;
        Changes changes = StopTicks();
        // The computer's side moves once more, so that the player takes over with its own side
        // to move.
        const int next = gGameState.Side1Next == 1 ? Side1 : Side2;
        if (next != playerSide_) changes |= Tick();
        gGameState.AutoplayOn = 0;
        return changes;
    });
}

Changes GameSession::ChangeLevel(Level level) {
    return ChangeTerms([this, level] {
        expert_ = level == Level::Expert;
        // The classic depth stays as it was at Expert: only the classic levels read it.
        if (!expert_) SetSearchDepth(DepthOfClassicLevel(level));
        return Changes{};
    });
}

Changes GameSession::ChangeRules(int variant) {
    return ChangeTerms([this, variant] {
        const bool wasOnline = online_.has_value();
        online_.reset();
        if (wasOnline) FitUnplayedStart();
        SetRulesVariant(variant);
        return Changes{};
    });
}

Rules GameSession::RulesInForce() const {
    return online_ ? *online_ : ClassicRules(GetRulesVariant());
}

Changes GameSession::ChangeRules(const Rules& rules) {
    if (rules == KingMustDieRules()) return ChangeRules(KingMustDie);
    if (rules == AllMustDieRules()) return ChangeRules(AllMustDie);
    return ChangeTerms([this, rules] {
        const bool other = online_ != rules;
        online_ = rules;
        if (other) FitUnplayedStart();
        // The classic helpers (the capture note, the analysis) read the nearest classic rules.
        SetRulesVariant(rules.extinction == Extinction::King ? KingMustDie : AllMustDie);
        RefreshSelection();
        return Changes{MarksChange};
    });
}

// Changes neither the board (the search restores it) nor the selection nor the history. In an
// earlier position shown, the hint is for the side to move there, whichever it is: what it
// should have played.
Changes GameSession::Hint() {
    if (IsThinking() || replyOwed_) return {}; // the computer is busy with a move of its own
    if (online_) return OnlineHint();
    Board shown = ShownBoard();
    Board* board = shownPly_ ? &shown : &board_;
    const int side = shownPly_ ? shown_.sideToMove : playerSide_;
    if (UsesComputerPlayer()) {
        computer_->Think(*board, side, GetRulesVariant(), [this, at = shownPly_](PackedMove move) {
            if (shownPly_ != at) return; // the position it was asked in is no longer shown
            listener_.Changed(ShowHint(move));
        });
        return {};
    }
    const int depth = GetSearchDepth() >= MinimumHintDepth ? GetSearchDepth() : MinimumHintDepth;
    return ShowHint(SearchMove(board, 1, side, depth, RootBound, 1));
}

Changes GameSession::ShowHint(PackedMove move) {
    if (move == NoMove)
        gGameState.HintMove.FromFile = -1;
    else
        gGameState.HintMove = {MoveFromFile(move), MoveFromRank(move), MoveToFile(move),
                               MoveToRank(move)};
    return HintChange;
}
