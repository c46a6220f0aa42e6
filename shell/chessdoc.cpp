#include "shell/chessdoc.h"

#include <QFile>
#include <QFileInfo>

CChessDoc::CChessDoc(QObject* parent) : QObject(parent) {}

bool CChessDoc::OnNewDocument() {
    pathName_.clear();
    SetTitle(QStringLiteral("- Nullmate "));
    return true;
}

bool CChessDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    // A directory opens fine as a QFile on Linux but is no document.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return false;
    Serialize(file, false);
    pathName_ = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    return true;
}

void CChessDoc::Serialize(QIODevice&, bool) {}

void CChessDoc::SetTitle(const QString& title) {
    title_ = title;
    emit TitleChanged(title_);
}
