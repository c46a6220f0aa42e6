// The picture of the board: squares in the theme's colours, the pieces of the chosen set, and
// the frames of the markers.
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include "session/gamestate.h"
#include "view/boardpixels.h"
#include "view/boardtheme.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/inputmarks.h"
#include "view/pieceart.h"

namespace {

// At the picture's square (column, row), counted from its top left.
void DrawSquare(QImage* buffer, const PieceArt& art, const BoardColours& colours, int column,
                int row, int code, int s) {
    const bool light = (column + row) % 2 == 0;
    const QRgb colour = light ? colours.light : colours.dark;
    const QRect square(s * column, s * row, s, s);
    FillRect(buffer, square, colour);
    art.DrawOnSquare(buffer, square, code, light, colour);
}

// In this order, so that where frames meet the later one shows: yellow over red over green
// over blue.
void DrawFrames(QImage* buffer, const GameState& state, SquareRef lastMove,
                const BoardColours& colours, BoardOrientation turn, int s) {
    const auto frame = [&](int file, int rank, QRgb colour) {
        const QPoint at = turn.ScreenSquare(file, rank);
        DrawFrame(buffer, at.x(), at.y(), s, colour);
    };
    if (lastMove >= 0) frame(SquareFile(lastMove), SquareRank(lastMove), colours.lastMove);
    if (state.HintMove.FromFile >= 0) {
        frame(state.HintMove.FromFile, state.HintMove.FromRank, colours.hint);
        frame(state.HintMove.ToFile, state.HintMove.ToRank, colours.hint);
    }
    if (state.SelectedSquare < 0) return; // no targets without a selection
    frame(SquareFile(state.SelectedSquare), SquareRank(state.SelectedSquare), colours.selection);
    for (int i = 0; i < state.TargetCount; ++i) {
        const PackedMove move = state.TargetMoves[i];
        frame(MoveToFile(move), MoveToRank(move), colours.target);
    }
}

// The square's edge in the target's own pixels: on a screen that scales, the picture is drawn
// at the screen's pixels, not enlarged from the smaller one.
int DeviceSquareSize(const QPainter& target, int s) {
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    return ratio == 1.0 ? s : qMax(1, qRound(s * ratio));
}

// The piece where a glide has brought it, over everything else: its place on the one square
// moved towards that on the other, as the picture shows them.
void DrawGlidingPiece(QImage* buffer, const GlideFrame& glide, const PieceArt& art,
                      BoardOrientation turn, int s) {
    const QPoint from = turn.ScreenSquare(glide.fromFile, glide.fromRank);
    const QPoint to = turn.ScreenSquare(glide.toFile, glide.toRank);
    const double x = from.x() + (to.x() - from.x()) * glide.progress;
    const double y = from.y() + (to.y() - from.y()) * glide.progress;
    art.DrawLifted(buffer, QPoint(qRound(s * x), qRound(s * y)), glide.code);
}

// In an earlier position shown, the blue frame is on the square where the move that led to it
// ended.
SquareRef LastMoveSquareShown(const GameSession& session) {
    if (session.ShowsCurrent()) return gGameState.LastMoveSquare;
    const std::size_t ply = session.ShownPly();
    if (ply == 0) return NoSquare;
    const PackedMove move = session.Record().Game().Moves()[ply - 1];
    return MakeSquare(MoveToFile(move), MoveToRank(move));
}

} // namespace

// Composed off-screen and copied in one piece, so no half-drawn board is ever seen. Nothing
// is kept between calls but the rendered vector pieces.
void CChessView::OnDraw(QPainter* target) const {
    const int logical = GetSquareSize();
    const int s = DeviceSquareSize(*target, logical);
    // A gliding move is drawn on the board before it, its piece lifted off its square.
    const std::optional<GlideFrame> glide = glide_.FrameAt(clock_->NowMs());
    const Board& board = glide ? *glide->board : session_.ShownBoard();
    const SquareRef lifted = glide ? glide->hidden : NoSquare;
    const BoardColours& colours = ColoursOf(GetBoardTheme());
    QImage buffer(8 * s, 8 * s, QImage::Format_RGB32);
    const PieceArt art(GetPieceSet(), s);
    // A carried piece is drawn at the pointer, not on its square.
    const SquareRef carried = input_.CarriedSquare(gGameState.SelectedSquare);
    const BoardOrientation turn = Orientation();
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            // Turning keeps a square's colour: 7 - file + 7 - rank has the parity of file + rank.
            const QPoint at = turn.ScreenSquare(file, rank);
            DrawSquare(&buffer, art, colours, at.x(), at.y(),
                       MakeSquare(file, rank) == carried || MakeSquare(file, rank) == lifted
                           ? 0
                           : board.cell[file][rank],
                       s);
        }
    DrawFrames(&buffer, gGameState, LastMoveSquareShown(session_), colours, turn, s);
    const int carriedCode =
        carried == NoSquare ? 0 : board.cell[SquareFile(carried)][SquareRank(carried)];
    BoardInput shown = input_;
    shown.pointer *= static_cast<qreal>(s) / logical;
    DrawInputMarks(&buffer, shown, turn, gGameState.SelectedSquare, carriedCode, art, colours, s);
    if (glide) DrawGlidingPiece(&buffer, *glide, art, turn, s);
    buffer.setDevicePixelRatio(static_cast<qreal>(s) / logical);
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
