// Animate moves: the computer's reply and the moves of Undo and Redo glide on a clock the test
// moves; a press during a glide only ends it; with the animation off nothing differs.
#include <QCoreApplication>
#include <QTimerEvent>

#include "engine/expert/expertsearch.h"
#include "platform/seams.h"
#include "session/gamestate.h"
#include "tests/support/processstate.h"
#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"

namespace {

// clang-format off
// Whatever the level, Black must answer e2-e4 by taking with the pawn of d5.
constexpr BoardPicture ForcedCapture = {
    "k.......",
    "........",
    "........",
    "...p....",
    "........",
    "........",
    "....P...",
    ".......K",
};
// clang-format on

enum class Command { Reply, Undo, Redo };

class GlideTest : public ViewTest {
  protected:
    GlideTest() { StartView(false); }

    // A view of its own for each pass: the game state is the process's. The game is the
    // record's own from the initial layout, or a position put on the board.
    void StartView(bool animate, const BoardPicture* position = &ForcedCapture) {
        view.reset();
        ResetProcessState();
        Platform().messageBoxes = &boxes;
        Platform().sleeper = &sleeper;
        Platform().fileSystem = &files;
        view = std::make_unique<CChessView>();
        view->resize(view->sizeHint() + QSize(4, 4));
        view->show();
        view->SetFrameClock(&clock);
        view->SetAnimateMoves(animate);
        if (position) SetBoard(*position);
    }
    void PlayE4() {
        ClickSquare(4, 6);
        ClickSquare(4, 4);
    }
    // The clock at `ms` after the glide began, and the frame timer's tick that follows.
    void At(qint64 ms) {
        clock.now = ms;
        if (view->GlideTimerId() == 0) return;
        QTimerEvent frame(view->GlideTimerId());
        QCoreApplication::sendEvent(view.get(), &frame);
    }
    static bool IsSquareColour(QRgb pixel) { return pixel == Light || pixel == Dark; }
    // Whether some pixel of the box is neither square colour: a piece or a frame.
    static bool HasFigure(const QImage& picture, QRect box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (!IsSquareColour(picture.pixel(x, y))) return true;
        return false;
    }
    static QImage SquareOf(const QImage& picture, int file, int rank) {
        const int s = GetSquareSize();
        return picture.copy(s * file, s * rank, s, s);
    }

    // The reply's glide (if any) and any glide before the command are over before it.
    void Run(Command command) {
        if (command == Command::Reply) return;
        At(1000);
        if (command == Command::Redo) {
            view->OnEditUndo();
            At(2000);
        }
        clock.now = 0;
        command == Command::Undo ? view->OnEditUndo() : view->OnEditRedo();
    }

    ManualFrameClock clock;
};

struct GlideCase {
    const char* name;
    Command command; // after e2-e4, whose reply glides first
    int moves;       // that glide, one after the other
};

const GlideCase kGlideCases[] = {
    {"Reply", Command::Reply, 1},
    {"Undo", Command::Undo, 2},
    {"Redo", Command::Redo, 2},
};

class GlideCommandTest : public GlideTest, public testing::WithParamInterface<GlideCase> {};

} // namespace

// The same command without the animation is the picture each frame must end on.
TEST_P(GlideCommandTest, GlidesWhenOnEndsOnTheClassicPictureAndNothingGlidesWhenOff) {
    StartView(false, nullptr);
    PlayE4();
    Run(GetParam().command);
    EXPECT_FALSE(view->IsGliding());
    EXPECT_EQ(view->GlideTimerId(), 0);
    const QImage classic = Draw();
    const Board classicBoard = view->GetBoard();

    StartView(true, nullptr);
    clock.now = 0;
    PlayE4();
    Run(GetParam().command);
    ASSERT_TRUE(view->IsGliding());
    EXPECT_NE(view->GlideTimerId(), 0);
    EXPECT_EQ(view->GetBoard(), classicBoard) << "the game is already where the glide goes";
    for (int move = 0; move < GetParam().moves; ++move) {
        At(150 * move + 70);
        EXPECT_TRUE(view->IsGliding());
        EXPECT_NE(Draw(), classic) << "move " << move << " halfway";
    }
    At(150 * GetParam().moves);
    EXPECT_FALSE(view->IsGliding());
    EXPECT_EQ(view->GlideTimerId(), 0);
    EXPECT_EQ(Draw(), classic);
}

INSTANTIATE_TEST_SUITE_P(Commands, GlideCommandTest, testing::ValuesIn(kGlideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlideTest, ReplyGlidesBetweenItsSquaresOverThePieceItTakes) {
    StartView(true);
    PlayE4();
    const Board afterReply = view->GetBoard();
    ASSERT_EQ(afterReply.cell[4][4], 11) << "the pawn of d5 took on e4";
    const int s = GetSquareSize();
    clock.now = 20; // the pawn has barely left d5
    const QImage early = Draw();
    clock.now = 70; // about halfway, over the corner where d5, e5, d4 and e4 meet
    const QImage halfway = Draw();
    At(150);
    const QImage arrived = Draw();

    // The white pawn is still on e4 under the black one until it arrives.
    StartView(false);
    ClickSquare(4, 6);
    view->GetBoard().cell[4][6] = 0;
    view->GetBoard().cell[4][4] = 21;
    gGameState.LastMoveSquare = MakeSquare(4, 4);
    gGameState.SelectedSquare = NoSquare;
    gGameState.TargetCount = 0;
    const QImage beforeReply = Draw();
    EXPECT_EQ(SquareOf(early, 4, 4), SquareOf(beforeReply, 4, 4));
    EXPECT_NE(SquareOf(arrived, 4, 4), SquareOf(beforeReply, 4, 4));

    const QRect corner(4 * s - 3, 4 * s - 9, 6, 6);
    EXPECT_TRUE(HasFigure(halfway, corner));
    EXPECT_FALSE(HasFigure(arrived, corner));
    EXPECT_FALSE(HasFigure(early, corner));
    // The pawn has left d5: the corner it started from is empty.
    EXPECT_FALSE(HasFigure(halfway, QRect(3 * s + 1, 3 * s + 1, s / 3, s / 3)));
}

TEST_F(GlideTest, PressDuringTheGlideEndsItAndIsNotTakenAsAClick) {
    StartView(true);
    PlayE4();
    const Board afterReply = view->GetBoard();
    const std::size_t moves = view->Record().Game().Moves().size();
    clock.now = 70;
    ASSERT_TRUE(view->IsGliding());
    ClickSquare(7, 7); // the white king: a first click would select it
    EXPECT_FALSE(view->IsGliding());
    EXPECT_EQ(view->GlideTimerId(), 0);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(view->GetBoard(), afterReply);
    EXPECT_EQ(view->Record().Game().Moves().size(), moves);
    ClickSquare(7, 7); // the next click is the board's again
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(7, 7));
}

TEST_F(GlideTest, NewGameAndAutoplayDoNotGlide) {
    StartView(true);
    PlayE4();
    view->OnFileNew();
    EXPECT_FALSE(view->IsGliding()) << "a new game ends the glide and is no move";
    view->OnGameAutoplay();
    Tick();
    EXPECT_FALSE(view->IsGliding());
    EXPECT_EQ(view->GlideTimerId(), 0);
}

TEST_F(GlideTest, TurningTheAnimationOffEndsTheGlide) {
    StartView(true);
    PlayE4();
    ASSERT_TRUE(view->IsGliding());
    view->SetAnimateMoves(false);
    EXPECT_FALSE(view->IsGliding());
    EXPECT_EQ(view->GlideTimerId(), 0);
}

// The Expert's reply comes from its worker through the event loop, and glides like any other;
// the player's own move, already shown by the click, does not.
TEST_F(GlideTest, ExpertReplyFromTheWorkerGlidesAndThePlayersMoveDoesNot) {
    StartView(true, nullptr);
    ManualWorkerFactory workers{ManualWorker::Mode::OnDemand};
    Platform().workers = &workers;
    view->SetExpertLevel(true);
    view->SetExpertLimits(expert::Limits{.nodes = 2000});
    PlayE4();
    ASSERT_TRUE(view->IsThinking());
    EXPECT_FALSE(view->IsGliding());
    workers.newest->RunJob();
    QCoreApplication::processEvents();
    ASSERT_FALSE(view->IsThinking());
    EXPECT_TRUE(view->IsGliding());
    At(150);
    EXPECT_FALSE(view->IsGliding());
}
