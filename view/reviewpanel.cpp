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
    graph_->setFixedHeight(70);
    summary_->setObjectName(QStringLiteral("ReviewSummary"));
    note_->setObjectName(QStringLiteral("ReviewNote"));
    for (QLabel* label : {summary_, note_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    layout->addWidget(graph_);
    layout->addWidget(summary_);
    layout->addWidget(note_, 1);
    connect(graph_, &EvaluationGraph::PlyChosen, this, &ReviewPanel::PlyChosen);
}

void ReviewPanel::ShowReview(const GameRecord& game, const GameReview& review,
                             std::size_t shownPly) {
    graph_->SetEvaluations(review.positions);
    graph_->SetMarkedPly(shownPly);
    summaryLine_ = ReviewSummary(game, review);
    // The narrow panel gives each side a line of its own.
    summary_->setText(QString(summaryLine_).replace(QStringLiteral("  "), QStringLiteral("\n")));
    shownNote_ = shownPly > 0 ? BetterLineText(game, review, shownPly - 1) : QString();
    note_->setText(shownNote_);
}

void ReviewPanel::ShowHoveredNote(const QString& note) {
    note_->setText(note.isEmpty() ? shownNote_ : note);
}

QString ReviewPanel::SummaryText() const { return summaryLine_; }
QString ReviewPanel::NoteText() const { return note_->text(); }
