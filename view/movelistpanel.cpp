#include "view/movelistpanel.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "engine/notation/notation.h"
#include "view/reviewtext.h"

namespace {

struct Ply {
    int number; // the full-move number
    int side;
    QString san;
};

std::vector<Ply> PliesOf(const GameRecord& game) {
    std::vector<Ply> plies;
    FenPosition position = game.Start();
    int number = position.moveNumber;
    int side = position.sideToMove;
    for (PackedMove move : game.Moves()) {
        plies.push_back(
            {number, side, QString::fromStdString(SanMove(position.board, side, move))});
        ApplyMove(&position.board, move);
        if (side == Side1) ++number;
        side = OpponentOf(side);
    }
    return plies;
}

QString ResultText(GameResult result) {
    return result == Side1 ? QStringLiteral("0-1") : QStringLiteral("1-0");
}

// Lines of (white's move, black's move); a game that side 1 opens begins "1... ".
// `format(san, last, ply)` writes each move.
template <typename Format> QStringList Lines(const GameRecord& game, Format format) {
    QStringList lines;
    const std::vector<Ply> plies = PliesOf(game);
    for (std::size_t i = 0; i < plies.size(); ++i) {
        const bool last = i + 1 == plies.size();
        const QString san = format(plies[i].san, last, i);
        if (plies[i].side == Side2 || lines.isEmpty())
            lines << QStringLiteral("%1.%2 %3")
                         .arg(plies[i].number)
                         .arg(plies[i].side == Side1 ? QStringLiteral("..") : QString())
                         .arg(san);
        else
            lines.back() += QLatin1Char(' ') + san;
    }
    if (game.Result() != 0) lines << ResultText(game.Result());
    return lines;
}

} // namespace

QStringList MoveListLines(const GameRecord& game) {
    return MoveListLines(game, nullptr);
}

QStringList MoveListLines(const GameRecord& game, const GameReview* review) {
    return Lines(game, [review](const QString& san, bool, std::size_t ply) {
        return san + MarkText(MarkOf(review, ply));
    });
}

MoveListPanel::MoveListPanel(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the window
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWrapMode(QTextEdit::NoWrap);
    setObjectName(QStringLiteral("MoveListPanel"));
    viewport()->setMouseTracking(true); // the better line of a marked move under the pointer
}

void MoveListPanel::ShowGame(const GameRecord& game) { ShowGame(game, nullptr); }

void MoveListPanel::ShowGame(const GameRecord& game, const GameReview* review) {
    const QStringList lines = Lines(game, [&](const QString& plain, bool last, std::size_t ply) {
        QString san = plain;
        if (const MoveMark mark = MarkOf(review, ply); mark != MoveMark::None)
            san = QStringLiteral("<span title=\"%1\">%2%3</span>")
                      .arg(BetterLineText(game, *review, ply).toHtmlEscaped(), plain,
                           MarkText(mark).toHtmlEscaped());
        if (!last) return san;
        return QStringLiteral("<b style=\"background-color:#c0c0ff\">%1</b>").arg(san);
    });
    setHtml(QStringLiteral("<pre style=\"margin:0\">") + lines.join(QLatin1Char('\n')) +
            QStringLiteral("</pre>"));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MoveListPanel::mouseMoveEvent(QMouseEvent* event) {
    // A marked move carries its better line as the tooltip of its characters.
    const QString note = cursorForPosition(event->position().toPoint()).charFormat().toolTip();
    if (note != hovered_) emit NoteHovered(hovered_ = note);
    QTextEdit::mouseMoveEvent(event);
}

void MoveListPanel::leaveEvent(QEvent* event) {
    if (!hovered_.isEmpty()) emit NoteHovered(hovered_ = QString());
    QTextEdit::leaveEvent(event);
}
