// The frame's part in the game record: the move list beside the board and Save As.
#include <QFileDialog>
#include <QLayout>

#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "platform/messageboxes.h"
#include "platform/seams.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "view/chessview.h"
#include "view/evaluationbar.h"
#include "view/movelistpanel.h"

// Adds up the width kept free to the right of the board. The column counts once when the move
// list, the analysis or both are shown, and the evaluation bar adds its own width only with the
// analysis. LetBoardFillWindow uses the sum both as right margin and as extra window width, so it
// must be 0 when neither is shown.
int CMainFrame::MoveListRoom() const {
    const bool shown = moveList_ && !moveList_->isHidden();
    const int bar = AnalysisShown() ? EvalBarGap + EvaluationBar::BarWidth : 0;
    return bar + (shown || AnalysisShown() ? MoveListGap + MoveListWidth : 0);
}

void CMainFrame::PlaceMoveList() {
    const bool shown = moveList_ && !moveList_->isHidden();
    if (!shown && !AnalysisShown()) return;
    // Applies a layout change still pending, so that the view's geometry read below is the new
    // one.
    if (layout()) layout()->activate();
    // Comes before the second return because the analysis can be shown without the move list.
    PlaceAnalysis();
    if (!shown) return;
    const QRect board = view_->geometry();
    const int under = AnalysisShown() ? AnalysisGap + AnalysisHeight : 0;
    const QRect column(ColumnLeft(), board.top() - ClientEdge, MoveListWidth,
                       board.height() + 2 * ClientEdge - under);
    moveList_->setGeometry(column);
    // Goes last: with its panel shown it shortens the list just placed and puts the panel below.
    PlaceReviewPanel(column);
}

void CMainFrame::ShowRecordInMoveList() {
    // A game opened or pasted may bring its own rules.
    CheckOneOf({ID_RULES_KINGMUSTDIE, ID_RULES_ALLMUSTDIE, ID_RULES_ANTICHESS, ID_RULES_GIVEAWAY,
                ID_RULES_SUICIDE},
               RulesItemInForce());
    if (moveList_ && !moveList_->isHidden())
        moveList_->ShowGame(view_->Record().Game(), view_->Review(), view_->Session().ShownPly());
    // Called with the list hidden too, since that is when the panel under it has to be hidden.
    ShowReviewPanel();
}

void CMainFrame::OnOptionsMoveList() {
    // A list not made yet counts as hidden, so the first call creates it and shows it.
    const bool show = !moveList_ || moveList_->isHidden();
    if (!moveList_) {
        moveList_ = new MoveListPanel(this);
        connect(moveList_, &MoveListPanel::PlyChosen, view_, &CChessView::ShowPly);
    }
    moveList_->setVisible(show);
    CheckMenuItem(ID_OPTIONS_MOVELIST, show);
    // Follows setVisible because MoveListRoom reads the list's hidden flag.
    FitWindowToBoard();
    ShowRecordInMoveList();
}

void CMainFrame::OnFileSaveAs() {
    view_->OnStepToCurrent(); // like every game command
    // Qt's own dialog, in French like "Ouvrir".
    QFileDialog dialog(this, QStringLiteral("Enregistrer sous"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Tous les fichiers (*.*)"));
    dialog.selectFile(QStringLiteral("partie.pgn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (const auto error = view_->SaveGameAs(dialog.selectedFiles().constFirst()))
        Platform().messageBoxes->ShowFileError(this, *error);
}
