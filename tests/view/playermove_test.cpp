// The player's two clicks, the computer's reply and the games they finish.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include "engine/rules/evaluate.h"
#include "engine/classic/search.h"
#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

namespace {

// What the computer answers on `board` at the current level.
Board WithReply(Board board) {
    // The board parameter is a copy, so the caller's position stays unchanged. The depth is read
    // at the moment of the call, so the level must still be the one the view used for its own
    // reply. Comparing the two also relies on the search giving the same move for the same board
    // and depth.
    const PackedMove reply = SearchMove(&board, 1, Side1, GetSearchDepth(), RootBound, 1);
    ApplyMove(&board, reply);
    return board;
}

} // namespace

TEST_F(ViewTest, FirstClickOnOwnPieceSelectsItAndFramesItsTargets) {
    ClickSquare(4, 6);
    // A square is held as file * 100 + rank, so file 4, rank 6 is 406.
    EXPECT_EQ(gGameState.SelectedSquare, 406);
    ASSERT_EQ(gGameState.TargetCount, 2);
    // The low 16 bits of a packed move hold its target, the file in the upper byte and the rank in
    // the lower: 4 * 256 + 5 is 1029. The single step comes before the double step, so the order
    // of the list is checked too.
    EXPECT_EQ(gGameState.TargetMoves[0] & 0xFFFF, 4 * 256 + 5);
    EXPECT_EQ(gGameState.TargetMoves[1] & 0xFFFF, 4 * 256 + 4);
    EXPECT_EQ(view->GetBoard(), StartBoard());
    const QImage picture = Draw();
    EXPECT_EQ(TopBarColour(picture, 4, 6), Red);
    EXPECT_EQ(TopBarColour(picture, 4, 5), Yellow);
    EXPECT_EQ(TopBarColour(picture, 4, 4), Yellow);
    // Rank 3 lies one square beyond the double step, so it keeps its plain colour; this shows that
    // the frames stop at the real targets.
    EXPECT_EQ(TopBarColour(picture, 4, 3), Dark);
}

TEST_F(ViewTest, PieceWithoutMovesIsSelectedAlone) {
    ClickSquare(0, 7); // the rook behind its pawn
    // On file 0 the square number is just the rank: 0 * 100 + 7.
    EXPECT_EQ(gGameState.SelectedSquare, 7);
    // A piece that cannot move is still selected and framed in red; it just brings no yellow
    // frames.
    EXPECT_EQ(gGameState.TargetCount, 0);
    EXPECT_EQ(TopBarColour(Draw(), 0, 7), Red);
}

TEST_F(ViewTest, ClicksThatSelectNothing) {
    // The points below lie a pixel or more past a square's top left corner. The board covers
    // pixels 0 to 8 * s - 1 both ways, so a coordinate of 8 * s or more is in the margin.
    const int s = GetSquareSize();
    const struct {
        const char* name;
        QPoint pixel;
    } cases[] = {
        {"empty square", QPoint(s * 3 + 1, s * 4 + 1)},
        {"computer's piece", QPoint(s * 3 + 1, s * 1 + 1)},
        {"margin right of the board", QPoint(8 * s + 1, s * 7 + 1)},
        {"margin below the board", QPoint(s * 4 + 1, 8 * s + 2)},
        {"margin corner", QPoint(8 * s + 3, 8 * s + 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hint is set again for each case. Otherwise the first click would clear it and the
        // later cases would pass on that old result.
        gGameState.HintMove = {4, 6, 4, 4};
        ClickPixel(c.pixel);
        EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
        // Even a click that selects nothing takes the hint away; a from-file of -1 is what marks
        // it as gone.
        EXPECT_EQ(gGameState.HintMove.FromFile, -1);
        EXPECT_EQ(gGameState.HistoryCount, 0);
        EXPECT_EQ(view->GetBoard(), StartBoard());
    }
}

// At a display scale of 1.5 a press can start a third of a pixel before a square's edge; it
// belongs to the square it starts in. The X11 platform delivers such a press with position()
// rounded to whole pixels and the fraction in scenePosition() only.
TEST_F(ViewTest, PressJustBeforeASquaresEdgeStaysInThatSquare) {
    const int s = GetSquareSize();
    // With squares of 35 pixels this is about (34.67, 244.67). File 0 runs up to 35 and rank 6
    // from 210 to 245, so the press belongs to (0, 6), while its rounded form (35, 245) is already
    // in the next square both ways.
    const QPointF exact(s - 1.0 / 3, 7 * s - 1.0 / 3); // rounds into file 1, rank 7
    const struct {
        const char* name;
        QPointF position;
    } cases[] = {
        {"position rounded", exact.toPoint()},
        {"position with its fraction", exact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The press of the previous case left a selection. Without this reset the next press would
        // count as a second click and cancel it instead of selecting.
        gGameState.SelectedSquare = NoSquare;
        // The event is built by hand because QTest::mouseClick takes whole pixels only. The first
        // point becomes position() and the second scenePosition(), so the two can differ as they
        // do on the platform described above.
        QMouseEvent press(QEvent::MouseButtonPress, c.position, exact,
                          view->mapToGlobal(c.position), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &press);
        // Both cases must give the same square, so the fraction has to be taken from
        // scenePosition() when position() has lost it.
        EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(0, 6));
    }
}

// A second click either plays one of the listed targets or drops the selection. It does not move
// the selection to another piece in the same click.
TEST_F(ViewTest, SecondClickThatIsNoMoveOnlyCancels) {
    const struct {
        const char* name;
        int file, rank;
    } cases[] = {
        {"the selected piece again", 4, 6},
        {"another own piece", 3, 6},
        {"a square the piece cannot reach", 4, 3},
        {"a computer's piece", 4, 1},
        {"the margin", 8, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs an empty selection to start from, which the cancelling click of the
        // round before provides. The assertion stops the test if that did not happen, as the next
        // click would then mean something else.
        ClickSquare(4, 6);
        ASSERT_EQ(gGameState.SelectedSquare, 406);
        ClickSquare(c.file, c.rank);
        EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
        EXPECT_EQ(gGameState.HistoryCount, 0);
        EXPECT_EQ(view->GetBoard(), StartBoard());
    }
    // After a cancelling click on another piece, the next click selects it.
    ClickSquare(4, 6);
    // This click only cancels the pawn on file 4; it takes the same click once more to select the
    // pawn on file 3, giving 3 * 100 + 6 = 306.
    ClickSquare(3, 6);
    ClickSquare(3, 6);
    EXPECT_EQ(gGameState.SelectedSquare, 306);
}

TEST_F(ViewTest, CaptureAnywhereRefusesOrdinaryMoves) {
    // The rows run from rank 0 at the top to rank 7, and the column is the file. Small letters are
    // the computer's pieces, capitals the player's. The pawn on (4, 6) can take the one on (3, 5),
    // and that one capture binds the player's whole side.
    SetBoard({
        "....k...",
        "........",
        "........",
        "........",
        "........",
        "...p....",
        "P...P...",
        "....K...",
    });
    const Board before = view->GetBoard();
    ClickSquare(0, 6); // a pawn with no capture of its own
    // This step would be open to the pawn if no capture existed elsewhere on the board.
    ClickSquare(0, 5);
    EXPECT_EQ(view->GetBoard(), before);
    ClickSquare(4, 6); // the capturing pawn, asked for its plain step
    // Both plain steps are missing from the targets, so the capture on (3, 5) is the only one
    // left.
    EXPECT_EQ(gGameState.TargetCount, 1);
    ClickSquare(4, 5);
    EXPECT_EQ(view->GetBoard(), before);
    EXPECT_EQ(gGameState.HistoryCount, 0);
    ClickSquare(4, 6);
    ClickSquare(3, 5);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    // The computer has replied by now and may have changed other squares, so only the square the
    // pawn left is checked.
    EXPECT_EQ(view->GetBoard().cell[4][6], 0);
}

TEST_F(ViewTest, AllowedMoveIsStoredAnsweredAndFramedInBlue) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    Board afterPlayer = StartBoard();
    ApplyMove(&afterPlayer, MakeMove(4, 6, 4, 4));
    // The expected position is built outside the view: the player's move on a start board, then
    // the reply the search finds there.
    const Board expected = WithReply(afterPlayer);
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    // Slot 1 goes with the first stored move and holds the board as it stood before that move, not
    // after it. It is copied cell by cell into a Board so that the two can be compared.
    Board stored{};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            stored.cell[f][r] = static_cast<PieceCode>(MoveHistory.Slot[1][f][r]);
    EXPECT_EQ(stored, StartBoard());
    EXPECT_EQ(gGameState.FreshGame, 0);
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_TRUE(GameMessages().empty());

    // The reply's target square holds a side-1 piece and carries the blue frame.
    const int file = gGameState.LastMoveSquare / 100, rank = gGameState.LastMoveSquare % 100;
    // The two values index the cell array below, so the test must end here if they are off the
    // board.
    ASSERT_TRUE(OnBoard(file, rank));
    EXPECT_EQ(SideOf(view->GetBoard().cell[file][rank]), Side1);
    // A piece of side 1 alone could be one that never moved; the changed cell shows that the reply
    // really landed here.
    EXPECT_NE(afterPlayer.cell[file][rank], expected.cell[file][rank]);
    EXPECT_EQ(TopBarColour(view->grab().toImage(), file, rank), Blue);
}

TEST_F(ViewTest, PawnsReachingTheFarRankBecomeQueens) {
    // The player's pawn steps onto rank 0; the computer must then take the rook with its
    // pawn, which lands on rank 7.
    SetBoard({
        "........",
        "...P....",
        "........",
        "........",
        "K......k",
        "........",
        ".p......",
        "R.......",
    });
    ClickSquare(3, 1);
    ClickSquare(3, 0);
    // The tens digit of a piece code is its side and 5 is the queen, so 25 is the player's new
    // queen and 15 below is the computer's.
    EXPECT_EQ(view->GetBoard().cell[3][0], 25);
    EXPECT_EQ(view->GetBoard().cell[0][7], 15);
    // The pawn took the rook diagonally, from (1, 6) to (0, 7), so its old square must be empty
    // and the last move square is 0 * 100 + 7.
    EXPECT_EQ(view->GetBoard().cell[1][6], 0);
    EXPECT_EQ(gGameState.LastMoveSquare, 7);
}

TEST_F(ViewTest, RightClickChangesNothing) {
    ClickSquare(4, 6);
    // The point (150, 150) lies in square (4, 4), a target of the selected pawn. A left click here
    // would play the move; the right button must neither play it nor cancel the selection.
    ClickPixel(QPoint(4 * 35 + 10, 4 * 35 + 10), Qt::RightButton);
    EXPECT_EQ(gGameState.SelectedSquare, 406);
    EXPECT_EQ(view->GetBoard(), StartBoard());
}

struct FinishedGame {
    const char* name;
    int variant;
    BoardPicture board;
    int fromFile, fromRank, toFile, toRank;
    // True when the game ends only with the computer's answer. The expected last position then
    // needs that answer added to the player's move.
    bool computerReplies;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FinishedGame. It makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const FinishedGame& c, std::ostream* out) { *out << c.name; }

// ViewTest is the fixture already, so only the parameter interface is added;
// testing::TestWithParam would bring in a second testing::Test base.
class FinishedGameTest : public ViewTest, public testing::WithParamInterface<FinishedGame> {};

TEST_P(FinishedGameTest, IsAnnouncedOverItsLastPositionThenANewGameStarts) {
    const FinishedGame& game = GetParam();
    // The rules must be set before the clicks, as they decide both when the game is over and what
    // the search in WithReply answers.
    SetRulesVariant(game.variant);
    SetBoard(game.board);
    // Starts as an empty board, which none of the last positions is, so the comparison below fails
    // if no message ever came up.
    Board shown{};
    SquareRef lastMove = 0, selected = 0;
    // The new game replaces the position once the message is closed, so the state has to be copied
    // while the box is up. The locals are captured by reference and read after the clicks.
    boxes.whileUp = [&] {
        shown = view->GetBoard();
        lastMove = gGameState.LastMoveSquare;
        selected = gGameState.SelectedSquare;
    };
    ClickSquare(game.fromFile, game.fromRank);
    ClickSquare(game.toFile, game.toRank);
    // Comparing the whole list also shows that the game's end is announced once and that no other
    // message comes with it.
    EXPECT_EQ(GameMessages(), std::vector<QString>{QString(game.message)});
    // The game's last position stays on the board while the message is up.
    Board last = BoardFrom(game.board);
    ApplyMove(&last, MakeMove(game.fromFile, game.fromRank, game.toFile, game.toRank));
    // The order matters: the reply is searched on the board that the player's move leaves.
    if (game.computerReplies) last = WithReply(last);
    EXPECT_EQ(shown, last);
    // The frame of the last move is gone while the message is up, even when the computer made that
    // move.
    EXPECT_EQ(lastMove, NoSquare);
    EXPECT_EQ(selected, NoSquare);
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.HistoryCount, 0);
    EXPECT_EQ(gGameState.FreshGame, 1);
    EXPECT_EQ(gGameState.LastMoveSquare, NoSquare);
}

// The pawn on (3, 6) takes the king on (4, 5). The pawn stepping to (0, 4) blocks the one on (0,
// 3). The king stepping to (4, 4) must be taken by the pawn on (3, 3). After the pawn reaches (0,
// 3), the computer's single step to (0, 2) blocks it. In the last case the player has no king from
// the start, so the game is over after his move, without a reply.
INSTANTIATE_TEST_SUITE_P(View, FinishedGameTest,
                         testing::Values(FinishedGame{"PlayerTakesTheKing",
                                                      KingMustDie,
                                                      {
                                                          "........",
                                                          "p.......",
                                                          "........",
                                                          "........",
                                                          "........",
                                                          "....k...",
                                                          "...P....",
                                                          ".......K",
                                                      },
                                                      3,
                                                      6,
                                                      4,
                                                      5,
                                                      false,
                                                      "I won!"},
                                         FinishedGame{"PlayerLeavesTheComputerNoMove",
                                                      AllMustDie,
                                                      {
                                                          "........",
                                                          "........",
                                                          "........",
                                                          "p.......",
                                                          "........",
                                                          "P.......",
                                                          "........",
                                                          "........",
                                                      },
                                                      0,
                                                      5,
                                                      0,
                                                      4,
                                                      false,
                                                      "I won!"},
                                         FinishedGame{"ComputerTakesThePlayersKing",
                                                      KingMustDie,
                                                      {
                                                          "k.......",
                                                          "........",
                                                          "........",
                                                          "...p....",
                                                          "........",
                                                          ".....K..",
                                                          "........",
                                                          "........",
                                                      },
                                                      5,
                                                      5,
                                                      4,
                                                      4,
                                                      true,
                                                      "You won!"},
                                         FinishedGame{"ComputerLeavesThePlayerNoMove",
                                                      AllMustDie,
                                                      {
                                                          "........",
                                                          "p.......",
                                                          "........",
                                                          "........",
                                                          "P.......",
                                                          "........",
                                                          "........",
                                                          "........",
                                                      },
                                                      0,
                                                      4,
                                                      0,
                                                      3,
                                                      true,
                                                      "You won!"},
                                         FinishedGame{"PlayerMovesWithoutAKing",
                                                      KingMustDie,
                                                      {
                                                          ".......k",
                                                          "........",
                                                          "........",
                                                          "........",
                                                          "........",
                                                          "........",
                                                          "P.......",
                                                          "........",
                                                      },
                                                      0,
                                                      6,
                                                      0,
                                                      5,
                                                      false,
                                                      "You won!"}),
                         [](const testing::TestParamInfo<FinishedGame>& info) {
                             // Names each test after its case instead of its index. GoogleTest
                             // needs these names to be unique and made of letters, digits and
                             // underscores, so no spaces may go into them.
                             return std::string(info.param.name);
                         });
