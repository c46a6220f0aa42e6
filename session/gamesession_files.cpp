// The game session's saved game (Save, Load), games set up from a text or a file (Paste, Open),
// and the game written out as PGN, FEN or the board's bytes.
#include <algorithm>
#include <cctype>

#include "engine/notation/fen.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "session/gamesession.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

namespace {

// The rules may change during a game. A king taken while all had to die leaves a record that
// the king's rules would end early; such a game is written under the rules it was played by.
int RulesThatReplay(const GameRecord& game, int variant) {
    if (variant != KingMustDie) return variant;
    Board board = game.Start().board;
    for (PackedMove move : game.Moves()) {
        if (WinnerOf(board, KingMustDie) != 0) return AllMustDie;
        ApplyMove(&board, move);
    }
    return variant;
}

bool EndsWith(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                      [&](char wanted, char given) { return lower(given) == lower(wanted); });
}

SetUpOutcome Outcome(SetUpOutcome::Kind kind, std::string reason = {}, Changes changes = {}) {
    SetUpOutcome outcome;
    outcome.kind = kind;
    outcome.reason = std::move(reason);
    outcome.changes = changes;
    return outcome;
}

} // namespace

Changes GameSession::Save() {
    const Changes shown = ShowCurrent();
    gGameState.HintMove.FromFile = -1; // not repainted: the frames stay until the next paint
    return shown;
}

// FreshGame, Side1Next and AutoplayOn stay as they are.
Changes GameSession::Load(const Board& loaded) {
    Changes changes = ShowCurrent();
    changes |= CancelSearch();
    gGameState.HintMove.FromFile = -1;
    changes |= StopTicks();
    board_ = loaded;
    FenPosition start;
    start.board = loaded;
    start.sideToMove = playerSide_; // the player moves next
    if (online_)
        record_.SetUp(GameRecord(VariantPositionOf(loaded, playerSide_), *online_), CurrentTerms());
    else
        record_.SetUp(GameRecord(start), CurrentTerms());
    gGameState.HistoryCount = 0;
    gGameState.LastMoveSquare = NoSquare;
    gGameState.SelectedSquare = NoSquare;
    clock_.Reset(nextControl_); // a game of its own: the clocks start again
    RunClock();
    return changes | BoardChange | MarksChange | RecordChange | HintChange;
}

Changes GameSession::LoadRefused() {
    const Changes shown = ShowCurrent();
    gGameState.HintMove.FromFile = -1;
    return shown | HintChange; // the hint's frames go from the screen while the report is up
}

SetUpOutcome GameSession::Paste(std::string_view text) {
    const Changes shown = ShowCurrent();
    const IncomingGame in = ReadGameText(text, GetRulesVariant(), online_);
    // Pasting the game in play back onto itself would only lose what Undo can take back.
    const bool same = in.kind == IncomingGame::Game && !record_.KeepsFinishedGame() &&
                      IsSameGame(in.game.game, record_.Game()) &&
                      in.game.header.variant == GetRulesVariant() &&
                      in.game.game.OnlineGameRules() == online_;
    SetUpOutcome outcome = same ? Outcome(SetUpOutcome::Same) : TakeIncoming(in);
    outcome.changes |= shown;
    return outcome;
}

SetUpOutcome GameSession::Open(std::string_view bytes) {
    const Changes shown = ShowCurrent();
    SetUpOutcome outcome = TakeIncoming(ReadGameBytes(bytes, GetRulesVariant(), online_));
    outcome.changes |= shown;
    if (outcome.kind == SetUpOutcome::NotAGame) outcome.kind = SetUpOutcome::Refused;
    return outcome;
}

SetUpOutcome GameSession::TakeIncoming(const IncomingGame& in) {
    switch (in.kind) {
    case IncomingGame::NotAGame:
        return Outcome(SetUpOutcome::NotAGame);
    case IncomingGame::Refused:
        return Outcome(SetUpOutcome::Refused, in.reason);
    case IncomingGame::Game:
        break;
    }
    return Outcome(SetUpOutcome::SetUp, {}, SetUpGame(in));
}

// Like Load, with the side to move the game gives: when it is the computer's, it replies at
// once, as after a move of the player. A game read with its end is shown as it ended; a
// position that is already decided is announced like a move that decides it.
Changes GameSession::SetUpGame(const IncomingGame& in) {
    const GameRecord& game = in.game.game;
    Changes changes = CancelSearch();
    gGameState.HintMove.FromFile = -1;
    changes |= StopTicks();
    // A game of the online rules is played on under them, any other under the classic ones.
    online_ = game.OnlineGameRules();
    SetRulesVariant(online_ ? AllMustDie : in.game.header.variant);
    const FenPosition now = game.Current();
    board_ = now.board;
    // A FEN has no tags: only a PGN's header is kept.
    record_.SetUp(game, CurrentTerms(),
                  in.tagged ? std::optional<PgnHeader>(in.game.header) : std::nullopt);
    gGameState.HistoryCount = 0;
    gGameState.SelectedSquare = NoSquare;
    gGameState.TargetCount = 0;
    gGameState.LastMoveSquare = NoSquare;
    if (!game.Moves().empty())
        gGameState.LastMoveSquare =
            MakeSquare(MoveToFile(game.Moves().back()), MoveToRank(game.Moves().back()));
    // No preset opening on a position set up by hand.
    gGameState.FreshGame = 0;
    gGameState.Side1Next = Side1NextAfterReply();
    changes |= BoardChange | MarksChange | RecordChange | HintChange;
    clock_.Reset(nextControl_); // a game of its own: the clocks start again
    if (game.Result() != 0) {
        record_.Finished(game.Result());
        return changes; // a finished game's clocks stand still
    }
    const Changes end = EndGameIfDecided({.sideToMove = now.sideToMove});
    if (end.Has(FinishChange)) return changes | end;
    if (now.sideToMove != playerSide_) changes |= ComputerReplies();
    RunClock();
    return changes;
}

std::string GameSession::GamePgn(const std::string& date) const {
    const GameTerms played = RecordTerms();
    PgnHeader ours;
    ours.date = date;
    const std::string computer = "Nullmate " + LevelName(played.level);
    const std::string player = ours.white; // the header's own name for the player
    // The sides of the game in the record, which may be a finished one kept past a New.
    ours.white = played.playerSide == Side1 ? computer : player;
    ours.black = played.playerSide == Side1 ? player : computer;
    // An autoplay game has the computer on both sides.
    if (gGameState.AutoplayOn == 1 && ticking_) ours.white = ours.black = computer;
    ours.variant = GameVariant();
    const TimeControl& control =
        record_.KeepsFinishedGame() ? finishedControl_ : clock_.Control();
    const std::optional<PgnHeader>& given = record_.GivenTags();
    PgnHeader header = given ? KeepGivenTags(*given, ours) : ours;
    // A time control the game came with is the one it was played under before it came here.
    const bool tagged = std::any_of(header.extra.begin(), header.extra.end(),
                                    [](const PgnTag& tag) { return tag.name == "TimeControl"; });
    if (!control.IsNone() && !tagged) header.extra.push_back({"TimeControl", TimeControlTag(control)});
    // A game without a review is written as it always was.
    if (!Review()) return WritePgn(record_.Game(), header);
    return WritePgn(record_.Game(), header, GameNotes());
}

int GameSession::GameVariant() const {
    return RulesThatReplay(record_.Game(), RecordTerms().variant);
}

GameTerms GameSession::RecordTerms() const {
    const std::vector<GameTerms>& terms = record_.MoveTerms();
    return terms.empty() ? CurrentTerms() : terms.back();
}

FenPosition GameSession::CurrentPosition() const {
    FenPosition position = record_.Current();
    position.board = board_;
    return position;
}

std::string GameSession::PositionFen() const {
    if (record_.Game().OnlineGameRules() && !record_.KeepsFinishedGame())
        return WriteVariantFen(ShownVariantPosition());
    return WriteFen(shownPly_ ? shown_ : CurrentPosition());
}

std::string GameSession::SaveAsBytes(std::string_view fileName, const std::string& date) const {
    if (EndsWith(fileName, ".fen")) {
        if (record_.Game().OnlineGameRules() && !record_.KeepsFinishedGame())
            return WriteVariantFen(record_.CurrentVariant()) + "\n";
        return WriteFen(CurrentPosition()) + "\n";
    }
    if (EndsWith(fileName, ".sav"))
        return std::string(reinterpret_cast<const char*>(&board_), sizeof board_);
    return GamePgn(date);
}
