/*
 * Gives each test a visible chess view whose message boxes, sleep and files go through doubles
 * owned by the fixture, with a temporary current directory around it. Clicks and timer ticks are
 * delivered straight to the view, so a test can inspect the board, the recorded boxes or a new
 * drawing right after the call. On destruction the view goes first, while the doubles and the
 * directory still exist.
 */
#include "tests/view/viewfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTimerEvent>

#include "engine/rules/movegen.h"
#include "platform/seams.h"
#include "tests/support/processstate.h"
#include "view/displaysettings.h"

namespace {
constexpr const char* PieceLetters = ".pnbrqk";
}

// Prints one line per rank, although the cells are indexed file first. Subtracting 32 turns a
// lower-case letter into upper case for Side2: 'p' (112) becomes 'P' (80).
std::string PictureOf(const Board& board) {
    std::string picture;
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const int code = board.cell[file][rank];
            const int kind = KindOf(code);
            char c = code == 0 ? '.' : (kind >= 1 && kind <= 6 ? PieceLetters[kind] : '?');
            if (SideOf(code) == Side2) c = static_cast<char>(c - 32);
            picture += c;
        }
        picture += '\n';
    }
    return picture;
}

ViewTest::ViewTest() {
    // The doubles are installed after the reset and before the view is built, so that its
    // constructor already meets them.
    ResetProcessState();
    Platform().messageBoxes = &boxes;
    Platform().sleeper = &sleeper;
    Platform().fileSystem = &files;
    // Every test has its own current directory, and so its own "game.sav".
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(directory.path());
    view = std::make_unique<CChessView>();
    view->resize(view->sizeHint() + QSize(4, 4)); // the few pixels of margin a window gives
    view->show();
}

ViewTest::~ViewTest() {
    view.reset();
    // The temporary directory is a member, removed after this body, so the process has to leave it
    // first.
    QDir::setCurrent(previousDirectory);
    ResetProcessState();
}

// With squares of 40 pixels, file 2 and rank 1 give the pixel (100, 60).
void ViewTest::ClickSquare(int file, int rank) {
    const int s = GetSquareSize();
    ClickPixel(QPoint(s * file + s / 2, s * rank + s / 2));
}

void ViewTest::ClickPixel(QPoint pixel, Qt::MouseButton button) {
    QTest::mouseClick(view.get(), button, Qt::NoModifier, pixel);
}

void ViewTest::PlayFirstMove() {
    MoveList moves;
    // GenerateMoves returns the index of the last move, so 0 means one move and a negative result
    // leaves nothing to click.
    ASSERT_GE(GenerateMoves(&view->GetBoard(), moves, Side2), 0);
    ClickSquare(MoveFromFile(moves[0]), MoveFromRank(moves[0]));
    ClickSquare(MoveToFile(moves[0]), MoveToRank(moves[0]));
}

void ViewTest::Tick() {
    ASSERT_TRUE(view->IsAutoplayTimerRunning());
    QTimerEvent tick(view->AutoplayTimerId());
    QCoreApplication::sendEvent(view.get(), &tick);
}

void ViewTest::SetBoard(const BoardPicture& rows) { view->GetBoard() = BoardFrom(rows); }

QImage ViewTest::Draw() const {
    const int s = GetSquareSize();
    QImage picture(8 * s, 8 * s, QImage::Format_RGB32);
    // Magenta is none of the named test colours, so a pixel that OnDraw leaves unpainted stands
    // out.
    picture.fill(Qt::magenta);
    QPainter painter(&picture);
    view->OnDraw(&painter);
    return picture;
}

QRgb ViewTest::TopBarColour(const QImage& picture, int file, int rank) const {
    const int s = GetSquareSize();
    return picture.pixel(s * file + s / 2, s * rank);
}

std::vector<QString> ViewTest::GameMessages() const {
    std::vector<QString> texts;
    for (const auto& box : boxes.shown)
        if (box.kind == RecordingMessageBoxes::Kind::Game) texts.push_back(box.text);
    return texts;
}

std::vector<QString> ViewTest::FileErrors() const {
    std::vector<QString> texts;
    for (const auto& box : boxes.shown)
        if (box.kind == RecordingMessageBoxes::Kind::FileError) texts.push_back(box.text);
    return texts;
}
