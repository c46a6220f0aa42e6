/*
 * Collects what the search and the solver report about one position and turns it into text for
 * display. Reset sets the position and decides whether there is anything to search; Add and
 * SetProven then store results, which Best and Text read. state_ governs it all: a decided or
 * paused analysis ignores new results until the next Reset.
 */
#include "view/analysislines.h"

#include <cstring>

#include "engine/notation/notation.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"

namespace {

bool IsAllowed(const Board& board, int side, PackedMove move) {
    return IsPlayerMoveAllowed(&board, MoveFromFile(move), MoveFromRank(move), MoveToFile(move),
                               MoveToRank(move), side) != 0;
}

} // namespace

// The boards are compared byte by byte. The move number counts too, because LineText numbers its
// moves from it.
bool SamePosition(const AnalysedPosition& a, const AnalysedPosition& b) {
    return std::memcmp(&a.board, &b.board, sizeof a.board) == 0 && a.sideToMove == b.sideToMove &&
           a.variant == b.variant && a.moveNumber == b.moveNumber && a.online == b.online;
}

void AnalysisLines::Reset(const AnalysedPosition& position) {
    position_ = position;
    lines_.clear();
    proven_.reset();
    // A game already won needs no search: the state becomes Decided, and neither Add nor SetProven
    // changes anything after that.
    winner_ = VerdictOf(position.board, position.sideToMove, position.variant);
    state_ = winner_ != NoSide ? State::Decided : State::Searching;
}

void AnalysisLines::Pause() {
    lines_.clear();
    proven_.reset();
    // A decided position keeps its verdict, so Text goes on naming the winner instead of the
    // pause.
    if (state_ != State::Decided) state_ = State::Paused;
}

void AnalysisLines::Add(const expert::Info& info) {
    if (state_ == State::Decided || state_ == State::Paused) return;
    // A newer report with the same multipv number replaces the older one, so each number shows
    // once.
    lines_[info.multipv] = info;
    state_ = State::Found;
}

void AnalysisLines::SetProven(const solver::SolveResult& won) {
    if (state_ == State::Decided || state_ == State::Paused) return;
    // state_ stays as it is: a proof that comes before the first line is shown below
    // "Searching...".
    proven_ = won;
}

std::optional<Evaluation> AnalysisLines::Best() const {
    if (lines_.empty()) return std::nullopt;
    return FromWhite(lines_.begin()->second, position_.sideToMove);
}

QStringList AnalysisLines::Text() const {
    switch (state_) {
    case State::Decided:
        // Reset enters Decided only with a winner, so a winner other than Side2 is Black here.
        return {winner_ == Side2 ? QStringLiteral("White has won") : QStringLiteral("Black has won")};
    case State::Paused:
        return {QStringLiteral("Paused while the computer thinks")};
    case State::Searching:
    case State::Found:
        break;
    }
    QStringList text = {QStringLiteral("Searching...")};
    // Found means that lines_ is not empty: Add sets both together, and Reset and Pause clear the
    // lines as they leave that state. Taking begin() and *Best() relies on this.
    if (state_ == State::Found) {
        // The depth of the best line: the others may still be a step behind it.
        text = {QStringLiteral("Depth %1").arg(lines_.begin()->second.depth),
                QString::fromStdString(EvaluationText(*Best()))};
        for (const auto& [multipv, info] : lines_)
            text << LineText(info);
    }
    if (proven_) {
        text << QStringLiteral("Proven: %1 wins in %2")
                    .arg(proven_->attacker == Side2 ? QStringLiteral("White") : QStringLiteral("Black"))
                    .arg(proven_->MovesToWin());
        // LineText reads just the pv, so the solver's line is wrapped in an Info with nothing else
        // set.
        text << LineText(expert::Info{.pv = proven_->line});
    }
    return text;
}

// "12. e3 b6 13. Ba6", or "12... b6 13. e3" with Black to move; a move the position does not
// allow (a line from a table entry of another position) ends the line there.
QString AnalysisLines::LineText(const expert::Info& info) const {
    QStringList words;
    Board board = position_.board;
    int side = position_.sideToMove;
    int number = position_.moveNumber;
    for (PackedMove move : info.pv) {
        if (!IsAllowed(board, side, move)) break;
        if (side == Side2)
            words << QStringLiteral("%1.").arg(number);
        else if (words.isEmpty())
            words << QStringLiteral("%1...").arg(number);
        // The notation is made before ApplyMove, since it describes the move from the board it is
        // played on.
        words << QString::fromStdString(SanMove(board, side, move));
        ApplyMove(&board, move);
        // The number goes up after Black's move: from 12 with White to move, the third move is
        // written under 13.
        if (side == Side1) ++number;
        side = OpponentOf(side);
        // Moves after the one that wins the game are not shown.
        if (WinnerOf(board, position_.variant) != NoSide) break;
    }
    return words.join(QLatin1Char(' '));
}
