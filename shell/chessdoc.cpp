#include "shell/chessdoc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>

CChessDoc::CChessDoc(QObject* parent) : QObject(parent) {}

bool CChessDoc::OnNewDocument() {
    pathName_.clear();
    SetTitle(QStringLiteral("- Nullmate "));
    return true;
}

FileError CChessDoc::OnOpenDocument(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno);
    struct stat info {};
    // A directory opens for reading on Linux, but it is no document.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return FileErrorFromErrno(EISDIR);
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    Serialize(file, false);
    pathName_ = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    return FileError::None;
}

void CChessDoc::Serialize(QIODevice&, bool) {}

void CChessDoc::SetTitle(const QString& title) {
    title_ = title;
    emit TitleChanged(title_);
}
