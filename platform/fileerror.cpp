/*
 * Folds errno values into the few causes a user is told about, then words a cause as a French
 * sentence around the file's path.
 */
#include "platform/fileerror.h"

#include <cerrno>

#include <QString>

FileError FileErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return FileError::None;
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // A directory in the way or a program file being executed is reported like missing rights.
    case EISDIR:
    case ETXTBSY:
        return FileError::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    // A quota or size limit stops a write as a full disk does, so EFBIG also gives DiskFull.
    case EFBIG:
        return FileError::DiskFull;
    case EIO:
        return FileError::HardIO;
    default:
        return FileError::Other;
    }
}

QString DescribeFileError(FileError error, const QString& fullPath) {
    const char* text = nullptr;
    switch (error) {
    case FileError::NotFound:
        text = "%1 est introuvable.";
        break;
    case FileError::AccessDenied:
        text = "Accès refusé à %1.";
        break;
    case FileError::DiskFull:
        text = "Disque plein lors de l'accès à %1.";
        break;
    case FileError::HardIO:
        text = "Une erreur matérielle d'E/S s'est produite lors de l'accès à %1.";
        break;
    case FileError::EndOfFile:
        text = "Fin de fichier inattendue lors de l'accès à %1.";
        break;
    case FileError::BadFormat:
        text = "Format de fichier inattendu lors de l'accès à %1.";
        break;
    // None shares the general message, so text is set for each enumerator.
    case FileError::None:
    case FileError::Other:
        text = "Une erreur inattendue s'est produite lors de l'accès à %1.";
        break;
    }
    // The accented literals are decoded as UTF-8 before the path replaces %1.
    return QString::fromUtf8(text).arg(fullPath);
}
