#include "view/movelistpanel.h"

#include <QScrollBar>

#include "engine/notation/notation.h"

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
template <typename Format> QStringList Lines(const GameRecord& game, Format format) {
    QStringList lines;
    const std::vector<Ply> plies = PliesOf(game);
    for (std::size_t i = 0; i < plies.size(); ++i) {
        const bool last = i + 1 == plies.size();
        const QString san = format(plies[i].san, last);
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
    return Lines(game, [](const QString& san, bool) { return san; });
}

MoveListPanel::MoveListPanel(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the window
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWrapMode(QTextEdit::NoWrap);
    setObjectName(QStringLiteral("MoveListPanel"));
}

void MoveListPanel::ShowGame(const GameRecord& game) {
    const QStringList lines = Lines(game, [](const QString& san, bool last) {
        if (!last) return san;
        return QStringLiteral("<b style=\"background-color:#c0c0ff\">%1</b>").arg(san);
    });
    setHtml(QStringLiteral("<pre style=\"margin:0\">") + lines.join(QLatin1Char('\n')) +
            QStringLiteral("</pre>"));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
