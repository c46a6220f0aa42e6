// The picture of the board: squares, pieces from the sheet, and the frames of the markers.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "view/boardpixels.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "view/inputmarks.h"
#include "view/piecesheet.h"

namespace {

constexpr QRgb LightSquare = qRgb(192, 192, 192);
constexpr QRgb DarkSquare = qRgb(128, 128, 128);
constexpr QRgb LastMoveBlue = qRgb(0, 0, 255);
constexpr QRgb HintGreen = qRgb(0, 255, 0);
constexpr QRgb SelectionRed = qRgb(255, 0, 0);
constexpr QRgb TargetYellow = qRgb(255, 255, 0);

bool IsDrawnPiece(int code) {
    const int side = SideOf(code);
    const int kind = KindOf(code);
    return code > 0 && (side == Side1 || side == Side2) && kind >= Pawn && kind <= King;
}

// At the picture's square (file, rank), counted from its top left.
void DrawSquare(QImage* buffer, const QImage& sheet, int file, int rank, int code, int s) {
    const bool light = (file + rank) % 2 == 0;
    FillRect(buffer, QRect(s * file, s * rank, s, s), light ? LightSquare : DarkSquare);
    if (!IsDrawnPiece(code)) return;
    const int row = (light ? 0 : 2) + (SideOf(code) == Side1 ? 1 : 0);
    const QRect source(SheetCellWidth * (KindOf(code) - 1), SheetCellHeight * row, SheetCellWidth,
                       SheetCellHeight);
    const QRect target(s * file + s / 5, s * rank, (s * 24) / 35, (s * 32) / 35);
    StretchCell(buffer, target, sheet, source);
}

// In this order, so that where frames meet the later one shows: yellow over red over green
// over blue.
void DrawFrames(QImage* buffer, const GameState& state, BoardOrientation turn, int s) {
    const auto frame = [&](int file, int rank, QRgb colour) {
        const QPoint at = turn.ScreenSquare(file, rank);
        DrawFrame(buffer, at.x(), at.y(), s, colour);
    };
    if (state.LastMoveSquare >= 0)
        frame(SquareFile(state.LastMoveSquare), SquareRank(state.LastMoveSquare), LastMoveBlue);
    if (state.HintMove.FromFile >= 0) {
        frame(state.HintMove.FromFile, state.HintMove.FromRank, HintGreen);
        frame(state.HintMove.ToFile, state.HintMove.ToRank, HintGreen);
    }
    if (state.SelectedSquare < 0) return; // no targets without a selection
    frame(SquareFile(state.SelectedSquare), SquareRank(state.SelectedSquare), SelectionRed);
    for (int i = 0; i < state.TargetCount; ++i) {
        const PackedMove move = state.TargetMoves[i];
        frame(MoveToFile(move), MoveToRank(move), TargetYellow);
    }
}

} // namespace

// Composed off-screen and copied in one piece, so no half-drawn board is ever seen. Nothing
// is kept between calls: the sheet is read anew every time.
void CChessView::OnDraw(QPainter* target) const {
    const int s = GetSquareSize();
    const Board& board = GetBoard();
    QImage buffer(8 * s, 8 * s, QImage::Format_RGB32);
    const QImage sheet = LoadPieceSheet(GetPieceSet()).convertToFormat(QImage::Format_RGB32);
    // A carried piece is drawn at the pointer, not on its square.
    const SquareRef carried = input_.CarriedSquare(gGameState.SelectedSquare);
    const BoardOrientation turn = Orientation();
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            // Turning keeps a square's colour: 7 - file + 7 - rank has the parity of file + rank.
            const QPoint at = turn.ScreenSquare(file, rank);
            DrawSquare(&buffer, sheet, at.x(), at.y(),
                       MakeSquare(file, rank) == carried ? 0 : board.cell[file][rank], s);
        }
    DrawFrames(&buffer, gGameState, turn, s);
    const int carriedCode =
        carried == NoSquare ? 0 : board.cell[SquareFile(carried)][SquareRank(carried)];
    DrawInputMarks(&buffer, input_, turn, gGameState.SelectedSquare, carriedCode, sheet, s);
    target->drawImage(QPoint(0, 0), buffer);
}

void CChessView::paintEvent(QPaintEvent*) {
    // The note goes with the selection it explains, however that went (New, Undo, Load...).
    if (input_.ShownCapturers(gGameState.SelectedSquare).empty()) note_.Hide();
    QPainter painter(this);
    OnDraw(&painter);
    // The thin margin beyond the board, which OnDraw leaves alone.
    const QRegion margin =
        QRegion(rect()) - QRegion(0, 0, 8 * GetSquareSize(), 8 * GetSquareSize());
    for (const QRect& r : margin)
        painter.fillRect(r, palette().window());
}
