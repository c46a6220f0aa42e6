/*
 * Keeps the panel's text in step with the position shown. Follow compares that position with the
 * one last analysed and, when they differ, Restart stops the runner, resets the lines and starts a
 * new search. Its callbacks feed the lines through the receiver's event loop, and each change ends
 * in Refresh, which rebuilds the HTML and emits Updated.
 */
#include "view/analysispanel.h"

#include "session/gamesession.h"
#include "view/evaluationbar.h"

AnalysedPosition ShownPosition(const GameSession& session) {
    const FenPosition& start = session.Record().Game().Start();
    // A game that Black opens counts Black's first move as half of move `moveNumber`.
    const std::size_t plies = session.ShownPly() + (start.sideToMove == Side1 ? 1 : 0);
    // With Black opening at move 5, ply 0 gives 1 / 2 = 0 and stays at 5, while ply 1 gives 2 / 2
    // = 1, White's move 6.
    return {.board = session.ShownBoard(),
            .sideToMove = session.ShownSideToMove(),
            .variant = session.CurrentTerms().variant,
            .moveNumber = start.moveNumber + static_cast<int>(plies / 2),
            .online = session.OnlineRulesInForce() || session.Record().Game().OnlineGameRules()};
}

AnalysisPanel::AnalysisPanel(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the window
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setObjectName(QStringLiteral("AnalysisPanel"));
}

void AnalysisPanel::Follow(const AnalysedPosition& position, bool computerThinks) {
    if (computerThinks) {
        // Once paused, further calls do nothing, so Updated is not emitted again.
        if (analysed_ || runner_.IsRunning()) PauseForComputer();
        return;
    }
    if (!analysed_ || !SamePosition(*analysed_, position)) Restart(position);
}

void AnalysisPanel::PauseForComputer() {
    runner_.Stop();
    // With no position remembered, the next Follow restarts even on the same one.
    analysed_.reset();
    lines_.Pause();
    Refresh();
}

// Unlike a pause, this leaves the lines and the text as they were.
void AnalysisPanel::Stop() {
    runner_.Stop();
    analysed_.reset();
}

void AnalysisPanel::Restart(const AnalysedPosition& position) {
    runner_.Stop();
    analysed_ = position;
    // Reset comes before the test below, which reads the state it sets.
    lines_.Reset(position);
    if (!position.online && lines_.Current() != AnalysisLines::State::Decided)
        runner_.Start(
            position.board, position.sideToMove, position.variant,
            [this](const expert::Info& info) {
                lines_.Add(info);
                Refresh();
            },
            [this](const solver::SolveResult& won) {
                lines_.SetProven(won);
                Refresh();
            });
    Refresh();
}

double AnalysisPanel::WhiteShareNow() const {
    if (lines_.Current() == AnalysisLines::State::Decided) return lines_.Winner() == Side2 ? 1 : 0;
    // A proven win outranks the search's own evaluation, even once lines have arrived.
    if (lines_.ProvenWinner() != NoSide) return lines_.ProvenWinner() == Side2 ? 1 : 0;
    const std::optional<Evaluation> best = lines_.Best();
    return best ? WhiteShare(*best) : 0.5;
}

void AnalysisPanel::Refresh() {
    if (analysed_ && analysed_->online) {
        setHtml(QStringLiteral("<pre style=\"margin:0\">The analysis knows King must die\nand "
                               "All must die only.</pre>"));
        emit Updated();
        return;
    }
    QStringList html;
    // Escaping comes before the bold tags are added, or they would show as text.
    for (const QString& line : lines_.Text())
        html << line.toHtmlEscaped();
    // The heading and the evaluation in bold, the lines plain.
    if (!html.isEmpty()) html[0] = QStringLiteral("<b>%1</b>").arg(html[0]);
    if (html.size() > 1) html[1] = QStringLiteral("<b>%1</b>").arg(html[1]);
    setHtml(QStringLiteral("<pre style=\"margin:0\">") + html.join(QLatin1Char('\n')) +
            QStringLiteral("</pre>"));
    emit Updated();
}
