// The steps through the game: an earlier position of the record shown on the board, from the
// move list's clicks and the window's keys.
#include "view/chessview.h"

void CChessView::ShowPly(std::size_t ply) { Follow(session_.ShowPly(ply)); }

void CChessView::OnStepBack() {
    const std::size_t ply = session_.ShownPly();
    if (ply > 0) ShowPly(ply - 1);
}

void CChessView::OnStepForward() { ShowPly(session_.ShownPly() + 1); }

void CChessView::OnStepToStart() { ShowPly(0); }

void CChessView::OnStepToCurrent() { ShowPly(Record().Game().Moves().size()); }
