/*
 * Turns a game record into numbered lines of SAN and shows them as rich text, with marks,
 * highlights and clickable moves. PliesOf replays the record into plies and Lines pairs them up.
 * The panel and the plain-text functions share Lines and differ only in the formatter they pass.
 * ShowGame sets the text, then stores the character spans from PlySpans, which the mouse press
 * handler searches to turn a click into a ply. Those spans hold only while PlySpans builds the
 * same visible characters as the HTML.
 */
#include "view/movelistpanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "engine/notation/notation.h"
#include "engine/notation/recordsan.h"
#include "view/reviewtext.h"

namespace {

struct Ply {
    int number; // the full-move number
    // Side2 is White, who opens a numbered pair, and Side1 is Black.
    int side;
    QString san;
};

// Numbers follow from the start position, not from 1: a game starting at move 12 with Side1 to
// move gives 12, 13, 13, 14 and so on, as the number rises only after Side1 has moved.
std::vector<Ply> PliesOf(const GameRecord& game) {
    std::vector<Ply> plies;
    int number = game.Start().moveNumber;
    int side = game.Start().sideToMove;
    for (const std::string& san : RecordSan(game)) {
        plies.push_back({number, side, QString::fromStdString(san)});
        if (side == Side1) ++number;
        side = OpponentOf(side);
    }
    return plies;
}

// A result of 0 would come out as "1-0", so the caller must rule out an unfinished game first.
QString ResultText(GameResult result) {
    if (result == DrawnGame) return QStringLiteral("1/2-1/2");
    return result == Side1 ? QStringLiteral("0-1") : QStringLiteral("1-0");
}

QString NumberText(const Ply& ply) {
    return QStringLiteral("%1.%2").arg(ply.number).arg(ply.side == Side1 ? QStringLiteral("..")
                                                                         : QString());
}

// Lines of (white's move, black's move); a game that side 1 opens begins "1... ". `format` is
// given each move's SAN and index.
template <typename Format> QStringList Lines(const GameRecord& game, Format format) {
    QStringList lines;
    const std::vector<Ply> plies = PliesOf(game);
    for (std::size_t i = 0; i < plies.size(); ++i) {
        // The formatter runs once a ply, in order, which PlySpans relies on to collect its
        // lengths.
        const QString san = format(plies[i].san, i, i + 1 == plies.size());
        // Side2 begins a new line. Side1 does so only as the first mover: "1... g6", then "2. e3
        // d5".
        if (plies[i].side == Side2 || lines.isEmpty())
            lines << NumberText(plies[i]) + QLatin1Char(' ') + san;
        else
            lines.back() += QLatin1Char(' ') + san;
    }
    if (game.Result() != 0) lines << ResultText(game.Result());
    return lines;
}

// Where each move stands in the panel's text (the lines joined by newlines), its review mark
// included, to find the move a click is on.
std::vector<std::pair<int, int>> PlySpans(const GameRecord& game, const GameReview* review) {
    std::vector<std::pair<int, int>> spans;
    int offset = 0;
    const QStringList lines = Lines(game, [&](const QString& san, std::size_t i, bool) {
        const QString shown = san + MarkText(MarkOf(review, i));
        // Until the word is located, the second value holds just the length of the shown text.
        spans.emplace_back(0, static_cast<int>(shown.size()));
        return shown;
    });
    // The SANs are the words after the numbers, in order.
    std::size_t next = 0;
    for (const QString& line : lines) {
        int at = 0;
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const bool isNumber = word.endsWith(QLatin1Char('.'));
            // The result line also has a word without a final dot, but by then the spans are used
            // up. In "1. e3 g6", e3 gets 3 to 5 and g6 gets 6 to 8.
            if (!isNumber && next < spans.size()) {
                spans[next].first = offset + at;
                spans[next].second += offset + at;
                ++next;
            }
            at += static_cast<int>(word.size()) + 1;
        }
        // The extra one is the newline, so after "1. e3 g6" the next line starts at 9.
        offset += static_cast<int>(line.size()) + 1;
    }
    return spans;
}

} // namespace

QStringList MoveListLines(const GameRecord& game) { return MoveListLines(game, nullptr); }

QStringList MoveListLines(const GameRecord& game, const GameReview* review) {
    return Lines(game, [review](const QString& san, std::size_t i, bool) {
        return san + MarkText(MarkOf(review, i));
    });
}

// `ply` counts the half-moves played, so the move shown is at index ply - 1. A value past the end
// of the game makes at() throw.
QString StepNoteText(const GameRecord& game, std::size_t ply) {
    if (ply == 0) return QStringLiteral("Showing the start");
    const std::vector<Ply> plies = PliesOf(game);
    const Ply& shown = plies.at(ply - 1);
    return QStringLiteral("Showing move %1%2 %3")
        .arg(shown.number)
        .arg(shown.side == Side1 ? QStringLiteral("...") : QStringLiteral("."))
        .arg(shown.san);
}

MoveListPanel::MoveListPanel(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus); // the keys stay with the window
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWrapMode(QTextEdit::NoWrap);
    setObjectName(QStringLiteral("MoveListPanel"));
    // As a child of the panel and not of its viewport, the note stays put while the text scrolls,
    // and Qt deletes it with the panel.
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("StepNote"));
    note_->setWordWrap(true);
    note_->setMargin(2);
    note_->setStyleSheet(QStringLiteral("background-color:#fff0b0"));
    note_->hide();
    viewport()->setMouseTracking(true); // the better line of a marked move under the pointer
}

void MoveListPanel::ShowGame(const GameRecord& game) {
    ShowGame(game, nullptr, game.Moves().size());
}

void MoveListPanel::ShowGame(const GameRecord& game, const GameReview* review) {
    ShowGame(game, review, game.Moves().size());
}

void MoveListPanel::ShowGame(const GameRecord& game, std::size_t shownPly) {
    ShowGame(game, nullptr, shownPly);
}

void MoveListPanel::ShowGame(const GameRecord& game, const GameReview* review,
                             std::size_t shownPly) {
    // Zero also counts as stepping in a game that has moves: the note shows, but no move is
    // highlighted, since i + 1 is at least 1.
    const bool stepping = shownPly < game.Moves().size();
    const QStringList lines = Lines(game, [&](const QString& plain, std::size_t i, bool last) {
        QString san = plain;
        // A null `review` has to give None here, because it is dereferenced right after.
        if (const MoveMark mark = MarkOf(review, i); mark != MoveMark::None)
            san = QStringLiteral("<span title=\"%1\">%2%3</span>")
                      .arg(BetterLineText(game, *review, i).toHtmlEscaped(), plain,
                           MarkText(mark).toHtmlEscaped());
        if (stepping && i + 1 == shownPly)
            return QStringLiteral("<span style=\"background-color:#ffd060\">%1</span>").arg(san);
        if (!last) return san;
        return QStringLiteral("<b style=\"background-color:#c0c0ff\">%1</b>").arg(san);
    });
    setHtml(QStringLiteral("<pre style=\"margin:0\">") + lines.join(QLatin1Char('\n')) +
            QStringLiteral("</pre>"));
    plySpans_ = PlySpans(game, review);
    note_->setText(stepping ? StepNoteText(game, shownPly) +
                                  QStringLiteral(" \u2014 Ctrl+End returns to the game")
                            : QString());
    note_->setVisible(stepping);
    // Must follow setVisible, whose state it reads, and precede the scrolling, because the margin
    // it sets changes the viewport's height and so the scroll range.
    PlaceNote();
    if (!stepping || shownPly == 0) {
        verticalScrollBar()->setValue(stepping ? 0 : verticalScrollBar()->maximum());
        return;
    }
    QTextCursor at(document());
    at.setPosition(plySpans_[shownPly - 1].first);
    setTextCursor(at);
    ensureCursorVisible();
}

QString MoveListPanel::StepNote() const { return note_->isVisible() ? note_->text() : QString(); }

// The note takes the bottom of the panel's own room: the window keeps its size.
void MoveListPanel::PlaceNote() {
    // isHidden() tells whether the note itself was hidden, so the layout also works before the
    // panel is on screen, when isVisible() would still be false.
    if (note_->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const QRect inside = contentsRect();
    const int height = note_->heightForWidth(inside.width());
    setViewportMargins(0, 0, 0, height);
    // QRect's bottom() is the last row inside, hence the + 1: with rows 1 to 200 and a note 20
    // high, it starts at 181 and ends at 200.
    note_->setGeometry(inside.left(), inside.bottom() + 1 - height, inside.width(), height);
}

void MoveListPanel::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    PlaceNote();
}

void MoveListPanel::mousePressEvent(QMouseEvent* event) {
    QTextEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const int at = cursorForPosition(event->position().toPoint()).position();
    // Both ends count, since a press on the right half of a move's last letter gives the position
    // after it. The space between moves keeps neighbouring spans apart.
    for (std::size_t i = 0; i < plySpans_.size(); ++i)
        if (plySpans_[i].first <= at && at <= plySpans_[i].second) {
            // A slot may call ShowGame, which replaces plySpans_, so the loop must not go on after
            // the signal.
            emit PlyChosen(i + 1);
            return;
        }
}

void MoveListPanel::mouseMoveEvent(QMouseEvent* event) {
    // A marked move carries its better line as the tooltip of its characters.
    const QString note = cursorForPosition(event->position().toPoint()).charFormat().toolTip();
    // Remembering the last note means one signal for each change, not one for each pixel moved.
    if (note != hovered_) emit NoteHovered(hovered_ = note);
    QTextEdit::mouseMoveEvent(event);
}

void MoveListPanel::leaveEvent(QEvent* event) {
    // Clearing hovered_ as well lets the same move announce its note again when the pointer
    // returns.
    if (!hovered_.isEmpty()) emit NoteHovered(hovered_ = QString());
    QTextEdit::leaveEvent(event);
}
