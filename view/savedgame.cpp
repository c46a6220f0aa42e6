#include "view/savedgame.h"

#include <QDir>

#include "engine/rules/boardcheck.h"
#include "platform/filesystem.h"
#include "platform/seams.h"

QString SavedGamePath() {
    // A current directory that was removed has no name, and Qt would then make the path
    // "/game.sav". The bare name still means the removed directory, where the file fails.
    const QString current = QDir::currentPath();
    if (current.isEmpty()) return QStringLiteral("game.sav");
    return QDir(current).absoluteFilePath(QStringLiteral("game.sav"));
}

std::optional<QString> SaveGame(const Board& board) {
    const QString path = SavedGamePath();
    const QByteArray bytes(reinterpret_cast<const char*>(&board), sizeof board);
    const FileError error = Platform().fileSystem->ReplaceFile(path, bytes);
    if (error == FileError::None) return std::nullopt;
    return DescribeFileError(error, path);
}

std::optional<QString> LoadGame(Board* board) {
    const QString path = SavedGamePath();
    QByteArray bytes;
    // One byte more than a board, to tell a long file from a good one.
    FileError error = Platform().fileSystem->ReadFile(path, sizeof(Board) + 1, &bytes);
    if (error == FileError::None) error = DecodeSavedGame(bytes, board);
    if (error == FileError::None) return std::nullopt;
    return DescribeFileError(error, path);
}

FileError DecodeSavedGame(const QByteArray& bytes, Board* board) {
    if (bytes.size() < static_cast<qsizetype>(sizeof(Board))) return FileError::EndOfFile;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (BoardFromBytes(raw, static_cast<std::size_t>(bytes.size()), board))
        return FileError::BadFormat;
    return FileError::None;
}
