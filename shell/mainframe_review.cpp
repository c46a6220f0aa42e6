// The frame's part in Review game: the review under the move list, which it needs, and the
// menu item greyed while the computer is busy.
#include <QAction>
#include <QMenu>

#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "view/chessview.h"
#include "view/movelistpanel.h"
#include "view/reviewpanel.h"

void CMainFrame::ConnectReviewItem() {
    QAction* item = FindMenuItem(ID_GAME_REVIEW);
    auto* menu = item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
    if (!menu) return;
    connect(menu, &QMenu::aboutToShow, this, [this, item] {
        item->setEnabled(!view_->IsThinking() && !view_->Session().IsTicking());
    });
}

void CMainFrame::ShowReview() {
    // The marks are in the move list: it is turned on, as its menu item would.
    if (view_->Review() && (!moveList_ || moveList_->isHidden()))
        OnOptionsMoveList(); // which shows the record
    else
        ShowRecordInMoveList();
}

void CMainFrame::ShowReviewPanel() {
    const GameReview* review = view_->Review();
    const bool shown = review && moveList_ && !moveList_->isHidden();
    if (!shown) {
        if (reviewPanel_ && !reviewPanel_->isHidden()) {
            reviewPanel_->hide();
            PlaceMoveList();
        }
        return;
    }
    if (!reviewPanel_) {
        reviewPanel_ = new ReviewPanel(this);
        connect(reviewPanel_, &ReviewPanel::PlyChosen, this,
                // The move list follows the position shown, as after a click in it.
                [this](int ply) { view_->ShowPly(static_cast<std::size_t>(ply)); });
        connect(moveList_, &MoveListPanel::NoteHovered, reviewPanel_,
                &ReviewPanel::ShowHoveredNote);
    }
    reviewPanel_->ShowReview(view_->Record().Game(), *review, view_->Session().ShownPly());
    if (reviewPanel_->isHidden()) {
        reviewPanel_->show();
        PlaceMoveList();
    }
}

// The review takes the lower part of the move list's column: the window keeps its size.
void CMainFrame::PlaceReviewPanel(const QRect& column) {
    if (!reviewPanel_ || reviewPanel_->isHidden()) return;
    const int height = std::min(ReviewPanel::PanelHeight, column.height() * 3 / 5);
    moveList_->setGeometry(column.adjusted(0, 0, 0, -height - MoveListGap));
    reviewPanel_->setGeometry(column.left(), column.bottom() + 1 - height, column.width(), height);
}
