// Review game in the window: Ctrl+R brings the progress, then the marks in the move list, which
// it turns on, and the review under it; the window keeps its size.
#include <QApplication>
#include <QProgressDialog>
#include <QTest>

#include "platform/seams.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/movelistpanel.h"
#include "view/reviewpanel.h"

namespace {

class ReviewShellTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform().workers = &workers_;
        Platform().clipboard = &clipboard_;
    }
    ManualWorkerFactory workers_{ManualWorker::Mode::OnDemand};
    MemoryClipboard clipboard_;
};

GameReview MarkedReview() {
    GameReview review;
    review.positions = {{0, 0}, {-40, 0}, {-300, 0}};
    review.moves.resize(2);
    review.moves[0].mark = MoveMark::Blunder;
    review.moves[0].better = MakeMove(4, 6, 4, 4); // e4
    return review;
}

TEST_F(ReviewShellTest, CtrlRShowsProgressThenTheMarksBesideTheBoard) {
    CMainFrame frame;
    frame.show();
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CChessView* view = frame.GetActiveView();
    view->SetReviewFunction([](const GameRecord&, int, const ReviewOptions&,
                               const std::function<bool(int, int)>& progress) {
        progress(1, 3);
        return std::optional<GameReview>(MarkedReview());
    });
    clipboard_.text = QStringLiteral("1. e3 e6 *");
    view->OnEditPaste();
    const QSize classic = frame.size();

    QTest::keyClick(&frame, Qt::Key_R, Qt::ControlModifier);
    QProgressDialog* progress = view->Reviewer().Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->labelText(), "Reviewing move 1 of 2");
    workers_.newest->RunJob();
    QCoreApplication::processEvents();

    ASSERT_NE(frame.GetMoveList(), nullptr);
    EXPECT_TRUE(frame.GetMoveList()->isVisible());
    EXPECT_TRUE(frame.FindMenuItem(ID_OPTIONS_MOVELIST)->isChecked());
    EXPECT_EQ(frame.GetMoveList()->toPlainText(), "1. e3?? e6");
    ASSERT_NE(frame.GetReviewPanel(), nullptr);
    EXPECT_TRUE(frame.GetReviewPanel()->isVisible());
    EXPECT_EQ(frame.GetReviewPanel()->SummaryText(),
              "White: 0 ?!, 0 ?, 1 ??  Black: 0 ?!, 0 ?, 0 ??");
    // The review shares the move list's column, under it, and the window keeps the size the
    // move list gives it.
    const QSize withList = frame.size();
    const int column = view->height() + 2 * CMainFrame::ClientEdge;
    EXPECT_LT(frame.GetMoveList()->geometry().bottom(), frame.GetReviewPanel()->geometry().top());
    EXPECT_EQ(frame.GetReviewPanel()->geometry().bottom(),
              frame.GetMoveList()->geometry().top() + column - 1);

    view->OnFileNew(); // a fresh game: nothing reviewed, the list back to its whole height
    EXPECT_FALSE(frame.GetReviewPanel()->isVisible());
    EXPECT_EQ(frame.GetMoveList()->toPlainText(), "");
    EXPECT_EQ(frame.GetMoveList()->height(), column);
    EXPECT_EQ(frame.size(), withList);
    frame.OnCommand(ID_OPTIONS_MOVELIST);
    EXPECT_EQ(frame.size(), classic);
}

} // namespace
