// Whole-file writes that never leave a file half written, reads with a count, and files opened
// to be read.
#pragma once

#include <cstddef>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/fileerror.h"

/// The real file system, over POSIX. Each primitive step is virtual so that a test double can
/// make exactly one of them fail; the algorithms around them stay the real ones.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    /// Writes `data` to a new file beside `path`, flushes it to the disk and renames it over
    /// `path` only then. On any failure the temporary file is removed and `path` is untouched;
    /// a write past the process's file-size limit is such a failure (DiskFull), not a signal.
    FileError ReplaceFile(const QString& path, const QByteArray& data);

    /// Reads at most `maxBytes` from the start of the file into `out`, whose size is then the
    /// count of bytes read. `out` is cleared on failure; anything but a regular file is refused
    /// at once, without waiting for a writer or a device.
    FileError ReadFile(const QString& path, std::size_t maxBytes, QByteArray* out);

    /// Opens the file for reading into `file`, which then owns it. Anything but a regular file
    /// (a directory, a FIFO, a device, a socket) is refused at once.
    FileError OpenToRead(const QString& path, QFile* file);

  protected:
    // Each step returns 0 or an errno value.
    /// Creates a new, unique file from `pattern` (ending in XXXXXX, replaced in place).
    virtual int CreateTemporary(std::string* pattern, int* fd);
    /// Writes some of the bytes; *written says how many.
    virtual int WriteSome(int fd, const char* data, std::size_t size, std::size_t* written);
    virtual int FlushToDisk(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    /// Opens for reading without blocking: a FIFO must not wait for a writer.
    virtual int OpenForReading(const std::string& path, int* fd);
    /// Reads some bytes; *count 0 means the end of the file.
    virtual int ReadSome(int fd, char* data, std::size_t size, std::size_t* count);

  private:
    /// Opens a regular file for reading, in blocking mode again once it is known to be one.
    int OpenRegularFile(const QString& path, int* fd);
};
