// A fresh view on an off-screen window, with message boxes, sleep and files under the test's
// control, clicked through real mouse events.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <QImage>
#include <QRgb>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "engine/rules/board.h"
#include "platform/testdoubles.h"
#include "tests/engine/boardpicture.h"
#include "view/chessview.h"

inline Board BoardFrom(const BoardPicture& rows) { return BoardFromRanks(rows); }
/// The same picture of a board, for readable failures.
std::string PictureOf(const Board& board);

constexpr QRgb Light = 0xFFC0C0C0;
constexpr QRgb Dark = 0xFF808080;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Orange = 0xFFFF8000; // the pieces that must capture
constexpr QRgb Cyan = 0xFF00FFFF;   // the keyboard cursor

class ViewTest : public testing::Test {
  protected:
    ViewTest();
    ~ViewTest() override;

    /// A left click in the middle of the square.
    void ClickSquare(int file, int rank);
    void ClickPixel(QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    /// Clicks the first of the player's moves in the position.
    void PlayFirstMove();
    /// One tick of the autoplay timer, delivered as the timer's own event.
    void Tick();
    /// Puts `board` on the view's board.
    void SetBoard(const BoardPicture& rows);
    /// What OnDraw produces, 8 * SquareSize pixels square.
    QImage Draw() const;
    /// The colour of the frame bar on the top edge of the square, and a pixel inside it.
    QRgb TopBarColour(const QImage& picture, int file, int rank) const;
    /// Game messages shown so far.
    std::vector<QString> GameMessages() const;
    std::vector<QString> FileErrors() const;

    RecordingMessageBoxes boxes;
    InstantSleeper sleeper;
    FailingFileSystem files;
    QTemporaryDir directory;
    QString previousDirectory;
    std::unique_ptr<CChessView> view;
};

inline bool operator==(const Board& a, const Board& b) { return SameBoard(a, b); }
inline void PrintTo(const Board& board, std::ostream* out) { *out << "\n" << PictureOf(board); }
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
