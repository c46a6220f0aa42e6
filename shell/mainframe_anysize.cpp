// The board of any size: the window can be resized and the board fills it, the move list
// keeping its width beside it.
#include <QMenuBar>
#include <QResizeEvent>

#include "platform/repaint.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "view/chessview.h"
#include "view/displaysettings.h"

void CMainFrame::OnOptionsAnySize() { ShowAnySizeBoard(GetSquareSize()); }

void CMainFrame::ShowAnySizeBoard(int squareSize) {
    SetAnySize(true);
    SetSquareSize(std::max(MinSquareSize, squareSize));
    CheckOneOf({ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD,
                ID_OPTIONS_ANYSIZE},
               ID_OPTIONS_ANYSIZE);
    FitWindowToBoard();
}

void CMainFrame::LetBoardFillWindow() {
    // Read first: the new margins squeeze the view, and with it the squares, until the resize.
    const int side = 8 * GetSquareSize() + ViewMargin;
    const int room = MoveListRoom();
    const int clockRoom = ClockRoom();
    setContentsMargins(ClientEdge, ClientEdge, ClientEdge + room, ClientEdge + clockRoom);
    const int least = 8 * MinSquareSize + ViewMargin;
    view_->setMinimumSize(least, least);
    view_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0); // the layout still keeps the view's least size
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The squares keep their size: the window grows or shrinks by what the move list takes.
    const int width = side + 2 * ClientEdge + room;
    resize(width, menuBar()->heightForWidth(width) + side + 2 * ClientEdge + clockRoom);
    PlaceSidePanels();
    InvalidateWithoutErasing(view_);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (IsAnySize()) PlaceSidePanels();
}
