/*
 * Keeps the window title and announces it through TitleChanged; opening a file only shows that it
 * can be opened, since Serialize does nothing.
 */
#include "shell/chessdoc.h"

#include <QFile>
#include <QFileInfo>

#include "platform/filesystem.h"
#include "platform/seams.h"

CChessDoc::CChessDoc(QObject* parent) : QObject(parent) {}

bool CChessDoc::OnNewDocument() {
    SetTitle(QStringLiteral("- Nullmate "));
    return true;
}

FileError CChessDoc::OnOpenDocument(const QString& path) {
    QFile file;
    if (const FileError error = Platform().fileSystem->OpenToRead(path, &file);
        error != FileError::None)
        return error;
    Serialize(file, false);
    SetTitle(QFileInfo(path).fileName());
    return FileError::None;
}

void CChessDoc::Serialize(QIODevice&, bool) {}

// The signal goes out even when the title is unchanged.
void CChessDoc::SetTitle(const QString& title) {
    title_ = title;
    emit TitleChanged(title_);
}
