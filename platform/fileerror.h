// Why a file could not be written or read, and how the user is told.
#pragma once

class QString;

enum class FileError {
    None,
    NotFound,     ///< the file or its directory does not exist
    AccessDenied, ///< permissions, a read-only file system, a directory in the way
    DiskFull,     ///< no space left (or over quota, or over the size limit)
    HardIO,       ///< the device reported an input/output error
    EndOfFile,    ///< the file ended before the data did
    BadFormat,    ///< the file's contents are not what was expected
    Other,
};

/// Maps an errno value to its FileError; 0 is None.
FileError FileErrorFromErrno(int errnoValue);

/// The message for the user, in the French of the file dialogs, with the full path of the file
/// in it, e.g. "Disque plein lors de l'accès à /home/a/game.sav.".
QString DescribeFileError(FileError error, const QString& fullPath);
