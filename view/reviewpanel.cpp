/*
 * Stacks a graph over two word-wrapped labels and fills them from a game and its review.
 * ShowReview sets the lasting contents, while ShowHoveredNote only overlays the note label and
 * falls back to what ShowReview stored. A position chosen on the graph leaves the panel through
 * its own signal of the same name.
 */
#include "view/reviewpanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "view/evaluationgraph.h"
#include "view/reviewtext.h"

ReviewPanel::ReviewPanel(QWidget* parent)
    : QWidget(parent), graph_(new EvaluationGraph(this)), summary_(new QLabel(this)),
      note_(new QLabel(this)) {
    setObjectName(QStringLiteral("ReviewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The graph gives way first when the column is short (the analysis panel under it too).
    graph_->setMinimumHeight(24);
    graph_->setMaximumHeight(70);
    graph_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    summary_->setObjectName(QStringLiteral("ReviewSummary"));
    note_->setObjectName(QStringLiteral("ReviewNote"));
    for (QLabel* label : {summary_, note_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Only the graph has a stretch factor, so spare height goes to it first, up to its maximum.
    layout->addWidget(graph_, 1);
    layout->addWidget(summary_);
    layout->addWidget(note_);
    connect(graph_, &EvaluationGraph::PlyChosen, this, &ReviewPanel::PlyChosen);
}

void ReviewPanel::ShowReview(const GameRecord& game, const GameReview& review,
                             std::size_t shownPly) {
    graph_->SetEvaluations(review.positions);
    graph_->SetMarkedPly(shownPly);
    summaryLine_ = ReviewSummary(game, review);
    // The narrow panel gives each side a line of its own.
    summary_->setText(QString(summaryLine_).replace(QStringLiteral("  "), QStringLiteral("\n")));
    // Positions count the half-moves played, moves count from 0: position 3 takes the note of move
    // 2. Position 0 has no move before it, and the unsigned subtraction would wrap.
    shownNote_ = shownPly > 0 ? BetterLineText(game, review, shownPly - 1) : QString();
    note_->setText(shownNote_);
}

void ReviewPanel::ShowHoveredNote(const QString& note) {
    note_->setText(note.isEmpty() ? shownNote_ : note);
}

QString ReviewPanel::SummaryText() const { return summaryLine_; }
QString ReviewPanel::NoteText() const { return note_->text(); }
