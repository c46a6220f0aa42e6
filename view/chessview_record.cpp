// The game as a record: Redo, the clipboard, and games opened from and saved to files.
#include <QDate>
#include <QFileInfo>

#include "engine/rules/evaluate.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "view/chessview.h"
#include "view/gamestate.h"
#include "view/gametext.h"
#include "view/movehistory.h"

namespace {

// Longer than any game a person plays; a bigger file is not one of ours.
constexpr std::size_t MaxGameFileBytes = 16 * 1024 * 1024;

QString LevelName(int depth) {
    switch (depth) {
    case 2:
        return QStringLiteral("Easy");
    case 4:
        return QStringLiteral("Medium");
    case 6:
        return QStringLiteral("Hard");
    default:
        return QStringLiteral("Expert");
    }
}

bool IsSameGame(const GameRecord& a, const GameRecord& b) {
    return WriteFen(a.Start()) == WriteFen(b.Start()) && a.Moves() == b.Moves();
}

// The rules may change during a game. A king taken while all had to die leaves a record that
// the king's rules would end early; such a game is written under the rules it was played by.
int RulesThatReplay(const GameRecord& game, int variant) {
    if (variant != KingMustDie) return variant;
    Board board = game.Start().board;
    for (PackedMove move : game.Moves()) {
        if (WinnerOf(board, KingMustDie) != 0) return AllMustDie;
        ApplyMove(&board, move);
    }
    return variant;
}

QString Refusal(const IncomingGame& in, const QString& firstLine) {
    if (in.kind != IncomingGame::Refused) return firstLine;
    return firstLine + QLatin1Char('\n') + QString::fromStdString(in.reason);
}

} // namespace

QString CChessView::GamePgn() const {
    PgnHeader header;
    header.date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")).toStdString();
    const std::string computer = "Nullmate " + LevelName(GetSearchDepth()).toStdString();
    header.black = computer;
    // An autoplay game has the computer on both sides.
    if (gGameState.AutoplayOn == 1 && timer_.IsRunning()) header.white = computer;
    header.variant = RulesThatReplay(record_.Game(), GetRulesVariant());
    return QString::fromStdString(WritePgn(record_.Game(), header));
}

QString CChessView::PositionFen() const {
    FenPosition position = record_.Current();
    position.board = board_;
    return QString::fromStdString(WriteFen(position));
}

void CChessView::OnEditRedo() {
    StopThinking();
    gGameState.HintMove.FromFile = -1;
    const Board before = board_;
    const std::vector<PackedMove> moves = record_.Redo(board_);
    if (moves.empty()) return;
    PushPosition(before); // as the player's move did: Undo takes it back again
    int lastSide = Side2;
    for (PackedMove move : moves) {
        lastSide = SideOf(board_.cell[MoveFromFile(move)][MoveFromRank(move)]);
        ApplyMove(&board_, move);
    }
    gGameState.LastMoveSquare = MakeSquare(MoveToFile(moves.back()), MoveToRank(moves.back()));
    gGameState.SelectedSquare = NoSquare;
    gGameState.FreshGame = 0;
    gGameState.Side1Next = lastSide == Side2 ? 1 : 0;
    emit RecordChanged();
    InvalidateWithoutErasing(this);
}

void CChessView::OnEditCopy() { Platform().clipboard->SetText(GamePgn()); }

void CChessView::OnEditCopyPosition() { Platform().clipboard->SetText(PositionFen()); }

void CChessView::OnEditPaste() {
    const IncomingGame in =
        ReadGameText(Platform().clipboard->Text().toStdString(), GetRulesVariant());
    if (in.kind == IncomingGame::NotAGame) return;
    if (in.kind == IncomingGame::Refused) {
        Platform().messageBoxes->ShowFileError(
            this, Refusal(in, QStringLiteral("Format inattendu du presse-papiers.")));
        return;
    }
    // Pasting the game in play back onto itself would only lose what Undo can take back.
    if (!record_.KeepsFinishedGame() && IsSameGame(in.game.game, record_.Game()) &&
        in.game.header.variant == GetRulesVariant())
        return;
    SetUpGame(in.game.game, in.game.header.variant);
}

std::optional<QString> CChessView::OpenGameFile(const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    QByteArray bytes;
    FileError error = Platform().fileSystem->ReadFile(path, MaxGameFileBytes + 1, &bytes);
    if (error == FileError::None && static_cast<std::size_t>(bytes.size()) > MaxGameFileBytes)
        error = FileError::BadFormat;
    if (error != FileError::None) return DescribeFileError(error, fullPath);
    const IncomingGame in =
        ReadGameBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      GetRulesVariant());
    if (in.kind != IncomingGame::Game)
        return Refusal(in, DescribeFileError(FileError::BadFormat, fullPath));
    SetUpGame(in.game.game, in.game.header.variant);
    return std::nullopt;
}

std::optional<QString> CChessView::SaveGameAs(const QString& path) {
    const bool position = path.endsWith(QStringLiteral(".sav"), Qt::CaseInsensitive);
    const QByteArray bytes = position
                                 ? QByteArray(reinterpret_cast<const char*>(&board_), sizeof board_)
                                 : GamePgn().toUtf8();
    const FileError error = Platform().fileSystem->ReplaceFile(path, bytes);
    if (error == FileError::None) return std::nullopt;
    return DescribeFileError(error, QFileInfo(path).absoluteFilePath());
}

// Like Load, with the side to move the game gives: when it is the computer's, it replies at
// once, as after a move of the player. A game that is already over is shown as it ended.
void CChessView::SetUpGame(const GameRecord& game, int variant) {
    StopThinking();
    gGameState.HintMove.FromFile = -1;
    timer_.Stop();
    SetRulesVariant(variant);
    const FenPosition now = game.Current();
    board_ = now.board;
    record_.SetUp(game);
    gGameState.HistoryCount = 0;
    gGameState.SelectedSquare = NoSquare;
    gGameState.TargetCount = 0;
    gGameState.LastMoveSquare = NoSquare;
    if (!game.Moves().empty())
        gGameState.LastMoveSquare =
            MakeSquare(MoveToFile(game.Moves().back()), MoveToRank(game.Moves().back()));
    // No preset opening on a position set up by hand.
    gGameState.FreshGame = 0;
    gGameState.Side1Next = 0;
    const int winner = game.Result() != 0 ? game.Result() : WinnerOf(board_, variant);
    if (winner != 0) record_.Finished(winner);
    emit RecordChanged();
    InvalidateWithoutErasing(this);
    if (winner == 0 && now.sideToMove == Side1) {
        ComputerReplies();
        InvalidateWithoutErasing(this);
    }
}
