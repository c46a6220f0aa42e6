// The picture of the board: squares, pieces from the sheet, and the frames of the markers.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/gamestate.h"
#include "view/piecesheet.h"

namespace {

constexpr QRgb LightSquare = qRgb(192, 192, 192);
constexpr QRgb DarkSquare = qRgb(128, 128, 128);
constexpr QRgb LastMoveBlue = qRgb(0, 0, 255);
constexpr QRgb HintGreen = qRgb(0, 255, 0);
constexpr QRgb SelectionRed = qRgb(255, 0, 0);
constexpr QRgb TargetYellow = qRgb(255, 255, 0);

// Solid fill, clipped to the buffer.
void FillRect(QImage* buffer, QRect rect, QRgb colour) {
    rect &= buffer->rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            line[x] = colour;
    }
}

// Copies `source` of the sheet onto `target` by repeating pixels: no smoothing, so the cell's
// background stays exactly the square's colour.
void StretchCell(QImage* buffer, QRect target, const QImage& sheet, QRect source) {
    if (!sheet.rect().contains(source)) return;
    const QRect clipped = target & buffer->rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const int sy = source.y() + (y - target.y()) * source.height() / target.height();
        const auto* from = reinterpret_cast<const QRgb*>(sheet.constScanLine(sy));
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            line[x] = from[source.x() + (x - target.x()) * source.width() / target.width()];
    }
}

bool IsDrawnPiece(int code) {
    const int side = SideOf(code);
    const int kind = KindOf(code);
    return code > 0 && (side == Side1 || side == Side2) && kind >= Pawn && kind <= King;
}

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

// Four bars along the inside of the square's edges: top, left, bottom, right.
void DrawFrame(QImage* buffer, int file, int rank, int s, QRgb colour) {
    const int t = s / 16;
    FillRect(buffer, QRect(s * file, s * rank, s, t), colour);
    FillRect(buffer, QRect(s * file, s * rank, t, s), colour);
    FillRect(buffer, QRect(s * file, s * (rank + 1) - t, s, t), colour);
    FillRect(buffer, QRect(s * (file + 1) - t, s * rank, t, s), colour);
}

// In this order, so that where frames meet the later one shows: yellow over red over green
// over blue.
void DrawFrames(QImage* buffer, const GameState& state, int s) {
    if (state.LastMoveSquare >= 0)
        DrawFrame(buffer, SquareFile(state.LastMoveSquare), SquareRank(state.LastMoveSquare), s,
                  LastMoveBlue);
    if (state.HintMove.FromFile >= 0) {
        DrawFrame(buffer, state.HintMove.FromFile, state.HintMove.FromRank, s, HintGreen);
        DrawFrame(buffer, state.HintMove.ToFile, state.HintMove.ToRank, s, HintGreen);
    }
    if (state.SelectedSquare < 0) return; // no targets without a selection
    DrawFrame(buffer, SquareFile(state.SelectedSquare), SquareRank(state.SelectedSquare), s,
              SelectionRed);
    for (int i = 0; i < state.TargetCount; ++i) {
        const PackedMove move = state.TargetMoves[i];
        DrawFrame(buffer, MoveToFile(move), MoveToRank(move), s, TargetYellow);
    }
}

} // namespace

// Composed off-screen and copied in one piece, so no half-drawn board is ever seen. Nothing
// is kept between calls: the sheet is read anew every time.
void CChessView::OnDraw(QPainter* target) const {
    const int s = GetSquareSize();
    QImage buffer(8 * s, 8 * s, QImage::Format_RGB32);
    const QImage sheet = LoadPieceSheet(GetPieceSet()).convertToFormat(QImage::Format_RGB32);
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            DrawSquare(&buffer, sheet, file, rank, board_.cell[file][rank], s);
    DrawFrames(&buffer, gGameState, s);
    target->drawImage(QPoint(0, 0), buffer);
}

void CChessView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(&painter);
    // The thin margin beyond the board, which OnDraw leaves alone.
    const QRegion margin =
        QRegion(rect()) - QRegion(0, 0, 8 * GetSquareSize(), 8 * GetSquareSize());
    for (const QRect& r : margin)
        painter.fillRect(r, palette().window());
}
