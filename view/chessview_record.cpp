// The game as a record: the clipboard, and games opened from and saved to files.
#include <QDate>
#include <QFileInfo>

#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/seams.h"
#include "view/chessview.h"

namespace {

// Longer than any game a person plays; a bigger file is not one of ours.
constexpr std::size_t MaxGameFileBytes = 16 * 1024 * 1024;

std::string Today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")).toStdString();
}

// The reason goes on a second line under firstLine; without one, firstLine stands alone with no
// trailing newline.
QString Refusal(const SetUpOutcome& outcome, const QString& firstLine) {
    if (outcome.reason.empty()) return firstLine;
    return firstLine + QLatin1Char('\n') + QString::fromStdString(outcome.reason);
}

} // namespace

QString CChessView::GamePgn() const { return QString::fromStdString(session_.GamePgn(Today())); }

QString CChessView::PositionFen() const { return QString::fromStdString(session_.PositionFen()); }

void CChessView::OnEditCopy() { Platform().clipboard->SetText(GamePgn()); }

void CChessView::OnEditCopyPosition() { Platform().clipboard->SetText(PositionFen()); }

void CChessView::OnEditPaste() {
    const SetUpOutcome outcome = session_.Paste(Platform().clipboard->Text().toStdString());
    if (outcome.kind == SetUpOutcome::Refused) {
        // A refusal can still have changed what is shown, so its changes are followed before the
        // error box comes up.
        if (outcome.changes.Any()) Follow(outcome.changes); // the current position shown again
        ReportFileError(
            Refusal(outcome, QStringLiteral("Format inattendu du presse-papiers.")));
        return;
    }
    Follow(outcome.changes);
}

// Success is std::nullopt; otherwise the result is the text of the error, which is returned and
// not put in a message box here.
std::optional<QString> CChessView::OpenGameFile(const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    QByteArray bytes;
    // Asking for one byte over the limit tells a file of exactly 16 MiB (16777216 bytes), which
    // passes, from a longer one, which arrives with 16777217 and is refused below.
    FileError error = Platform().fileSystem->ReadFile(path, MaxGameFileBytes + 1, &bytes);
    if (error == FileError::None && static_cast<std::size_t>(bytes.size()) > MaxGameFileBytes)
        error = FileError::BadFormat;
    if (error != FileError::None) {
        OnStepToCurrent(); // as Open does with a file it reads
        return DescribeFileError(error, fullPath);
    }
    // The view borrows from bytes, which lives to the end of this function; the explicit length
    // lets a zero byte in the file through to the parser.
    const SetUpOutcome outcome =
        session_.Open(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Any outcome other than SetUp counts as a refusal here, while OnEditPaste turns away Refused
    // alone.
    if (outcome.kind != SetUpOutcome::SetUp) {
        if (outcome.changes.Any()) Follow(outcome.changes);
        return Refusal(outcome, DescribeFileError(FileError::BadFormat, fullPath));
    }
    Follow(outcome.changes);
    return std::nullopt;
}

std::optional<QString> CChessView::SaveGameAs(const QString& path) {
    // The step comes before the write, so the board shows the latest position even when the file
    // cannot be replaced.
    OnStepToCurrent();
    const std::string bytes = session_.SaveAsBytes(path.toStdString(), Today());
    const FileError error = Platform().fileSystem->ReplaceFile(
        path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (error == FileError::None) return std::nullopt;
    return DescribeFileError(error, QFileInfo(path).absoluteFilePath());
}
