// The frame's part in the live analysis: the panel under the move list (or, without it, in its
// place beside the board) and the evaluation bar between the board and that column.
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "view/analysispanel.h"
#include "view/chessview.h"
#include "view/evaluationbar.h"
#include "view/movelistpanel.h"

// isHidden() looks at the panel's own state, where isVisible() would also answer no while the
// frame itself is not shown; null until the first toggle counts as not shown.
bool CMainFrame::AnalysisShown() const { return analysis_ && !analysis_->isHidden(); }

int CMainFrame::ColumnLeft() const {
    const QRect board = view_->geometry();
    const int bar = AnalysisShown() ? EvalBarGap + EvaluationBar::BarWidth : 0;
    // QRect::right() is the last pixel inside, so + 1 steps out of the board: left 2 and width 400
    // give right() 401 and a first free pixel at 402.
    return board.right() + 1 + ClientEdge + bar + MoveListGap;
}

void CMainFrame::PlaceAnalysis() {
    if (!AnalysisShown()) return;
    const QRect board = view_->geometry();
    const int top = board.top() - ClientEdge;
    const int height = board.height() + 2 * ClientEdge;
    evalBar_->setGeometry(board.right() + 1 + ClientEdge + EvalBarGap, top,
                          EvaluationBar::BarWidth, height);
    // The lower AnalysisHeight pixels of the column go to the panel here; PlaceMoveList shortens
    // the list by the same height plus AnalysisGap, so the two must change together.
    const bool underMoveList = moveList_ && !moveList_->isHidden();
    if (underMoveList)
        analysis_->setGeometry(ColumnLeft(), top + height - AnalysisHeight, MoveListWidth,
                               AnalysisHeight);
    else
        analysis_->setGeometry(ColumnLeft(), top, MoveListWidth, height);
}

void CMainFrame::OnOptionsEngineAnalysis() {
    const bool show = !AnalysisShown();
    if (!analysis_) {
        analysis_ = new AnalysisPanel(this);
        evalBar_ = new EvaluationBar(this);
        connect(view_, &CChessView::ShownChanged, this, &CMainFrame::FollowInAnalysis);
        connect(view_, &CChessView::ComputerThinks, analysis_, [this] {
            if (AnalysisShown()) analysis_->PauseForComputer();
        });
        connect(analysis_, &AnalysisPanel::Updated, evalBar_,
                [this] { evalBar_->SetWhiteShare(analysis_->WhiteShareNow()); });
    }
    // FollowInAnalysis does nothing once the panel is hidden, so the engine has to be stopped
    // here.
    if (!show) analysis_->Stop();
    analysis_->setVisible(show);
    evalBar_->setVisible(show);
    CheckMenuItem(ID_OPTIONS_ENGINEANALYSIS, show);
    // Comes after both setVisible calls, since MoveListRoom and ColumnLeft measure by what is
    // shown.
    FitWindowToBoard();
    FollowInAnalysis();
}

void CMainFrame::FollowInAnalysis() {
    if (AnalysisShown()) analysis_->Follow(ShownPosition(view_->Session()), view_->IsThinking());
}
