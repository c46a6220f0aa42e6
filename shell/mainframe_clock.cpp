// The frame's part in the clocks: the Time control dialog and the clocks' strip under the
// board, there only while the game has a control.
#include "shell/mainframe.h"
#include "shell/timecontroldlg.h"
#include "view/chessview.h"
#include "view/clockpanel.h"

int CMainFrame::ClockRoom() const {
    const bool shown = clocks_ && !clocks_->isHidden();
    return shown ? ClockGap + ClockPanel::PanelHeight : 0;
}

void CMainFrame::PlaceClocks() {
    if (!clocks_ || clocks_->isHidden()) return;
    const QRect board = view_->geometry();
    clocks_->setGeometry(board.left() - ClientEdge, board.bottom() + 1 + ClientEdge + ClockGap,
                         board.width() + 2 * ClientEdge, ClockPanel::PanelHeight);
}

void CMainFrame::ShowClocks() {
    const bool wanted = view_->Clock().Enabled();
    const bool shown = clocks_ && !clocks_->isHidden();
    if (wanted != shown) {
        if (!clocks_) clocks_ = new ClockPanel(view_->Clock(), this);
        clocks_->setVisible(wanted);
        FitWindowToBoard();
    }
    if (clocks_ && wanted) clocks_->update();
}

void CMainFrame::OnGameTimeControl() {
    CTimeControlDlg dialog(view_->NextTimeControl(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    view_->SetTimeControl(dialog.Chosen());
}
