// What the game session asks of the window while a command runs: the position drawn at once,
// the finished game's box, the wait cursor, the autoplay pause and its timer, and the piece a
// pawn becomes.
#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "platform/sleeper.h"
#include "view/displaysettings.h"
#include "view/chessview.h"

void CChessView::ShowNow(Changes changes) {
    if (changes.Has(RecordChange)) emit RecordChanged();
    FinishGlide();
    NoteShown();
    InvalidateWithoutErasing(this);
    DrawNow(this);
    UpdateWindow(this);
}

void CChessView::ReportFileError(const QString& text) {
    session_.HoldClock();
    FollowClock();
    Platform().messageBoxes->ShowFileError(this, text);
    session_.ReleaseClock();
    FollowClock();
}

void CChessView::AnnounceFinishedGame(const std::string& text) {
    Platform().messageBoxes->ShowGameMessage(this, QString::fromStdString(text));
}

// Nested waits share one cursor, shown from the outermost Begin to its End.
void CChessView::BeginWait() {
    if (waitDepth_++ == 0) {
        emit ComputerThinks(); // the classic levels search here, on this thread
        wait_.emplace();
    }
}

void CChessView::EndWait() {
    if (--waitDepth_ == 0) wait_.reset();
}

void CChessView::Pause(int milliseconds) { Platform().sleeper->Sleep(milliseconds); }

void CChessView::StartTicks(int periodMs) { timer_.Start(periodMs); }

void CChessView::StopTicks() { timer_.Stop(); }

// The clocks stand still while the player chooses, as under a box: a flag falling meanwhile
// would end the game in the middle of the move.
int CChessView::ChoosePromotion(KindSet choices, int side) {
    QRect square;
    if (clickedSquare_ != NoSquare) {
        const int s = GetSquareSize();
        const QPoint at = Orientation().ScreenSquare(SquareFile(clickedSquare_),
                                                     SquareRank(clickedSquare_));
        square = QRect(mapToGlobal(QPoint(s * at.x(), s * at.y())), QSize(s, s));
    }
    session_.HoldClock();
    FollowClock();
    const int kind = askPromotion_(this, choices, side, square);
    session_.ReleaseClock();
    FollowClock();
    return kind;
}
