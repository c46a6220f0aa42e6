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

// The piece where a glide has brought it, over everything else: its cell's place on the one
// square moved towards that on the other.
void DrawGlidingPiece(QImage* buffer, const GlideFrame& glide, const QImage& sheet, int s) {
    const double x = glide.fromFile + (glide.toFile - glide.fromFile) * glide.progress;
    const double y = glide.fromRank + (glide.toRank - glide.fromRank) * glide.progress;
    const QPoint topLeft(qRound(s * x) + s / 5, qRound(s * y));
    DrawFigure(buffer, QRect(topLeft, QSize((s * 24) / 35, (s * 32) / 35)), sheet, glide.code);
}

} // namespace

// Composed off-screen and copied in one piece, so no half-drawn board is ever seen. Nothing
// is kept between calls: the sheet is read anew every time.
void CChessView::OnDraw(QPainter* target) const {
    const int s = GetSquareSize();
    // A gliding move is drawn on the board before it, its piece lifted off its square.
    const std::optional<GlideFrame> glide = glide_.FrameAt(clock_->NowMs());
    const Board& board = glide ? *glide->board : GetBoard();
    const SquareRef lifted = glide ? glide->hidden : NoSquare;
    QImage buffer(8 * s, 8 * s, QImage::Format_RGB32);
    const QImage sheet = LoadPieceSheet(GetPieceSet()).convertToFormat(QImage::Format_RGB32);
    // A carried piece is drawn at the pointer, not on its square.
    const SquareRef carried = input_.CarriedSquare(gGameState.SelectedSquare);
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            DrawSquare(&buffer, sheet, file, rank,
                       MakeSquare(file, rank) == carried || MakeSquare(file, rank) == lifted
                           ? 0
                           : board.cell[file][rank],
                       s);
    DrawFrames(&buffer, gGameState, s);
    const int carriedCode =
        carried == NoSquare ? 0 : board.cell[SquareFile(carried)][SquareRank(carried)];
    DrawInputMarks(&buffer, input_, gGameState.SelectedSquare, carriedCode, sheet, s);
    if (glide) DrawGlidingPiece(&buffer, *glide, sheet, s);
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
