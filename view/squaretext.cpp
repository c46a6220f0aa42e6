/*
 * Describes one square at a time from the board and the game state. SquareLabel names the square
 * and its piece, while SquareMarks gathers a phrase for each frame that applies, in a fixed order,
 * so several can be joined on one square.
 */
#include "view/squaretext.h"

#include <algorithm>

#include <QStringList>

#include "engine/notation/notation.h"

namespace {

QString PieceWords(int code) {
    static const char* const kinds[] = {"pawn", "knight", "bishop", "rook", "queen", "king"};
    const int kind = KindOf(code);
    // This test must come before the table lookup below, which uses the kind less one as its
    // index.
    if (code <= 0 || kind < Pawn || kind > King) return QStringLiteral("empty");
    const QString colour =
        SideOf(code) == Side2 ? QStringLiteral("white") : QStringLiteral("black");
    return colour + u' ' + QString::fromLatin1(kinds[kind - 1]);
}

bool IsHint(const HintSquares& hint, int file, int rank) {
    // A negative FromFile means there is no hint, so the other fields are not looked at.
    return hint.FromFile >= 0 && ((hint.FromFile == file && hint.FromRank == rank) ||
                                  (hint.ToFile == file && hint.ToRank == rank));
}

} // namespace

QString SquareLabel(const Board& board, int file, int rank) {
    return QString::fromStdString(SquareName(file, rank)) + QStringLiteral(", ") + PieceWords(board.cell[file][rank]);
}

QString SquareMarks(const GameState& state, const std::vector<SquareRef>& capturers, int file,
                    int rank) {
    const SquareRef square = MakeSquare(file, rank);
    QStringList marks;
    if (state.SelectedSquare == square) marks << QStringLiteral("selected");
    // Said only on the selected square, and only when the caller passes capturers.
    if (state.SelectedSquare == square && !capturers.empty())
        marks << QStringLiteral("a capture is compulsory");
    if (IsTargetSquare(state, file, rank)) marks << QStringLiteral("a target");
    if (std::find(capturers.begin(), capturers.end(), square) != capturers.end())
        marks << QStringLiteral("can capture");
    if (state.LastMoveSquare == square) marks << QStringLiteral("last move");
    if (IsHint(state.HintMove, file, rank)) marks << QStringLiteral("hint");
    return marks.join(QStringLiteral(", "));
}
