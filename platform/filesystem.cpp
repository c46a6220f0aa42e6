#include "platform/filesystem.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace {

// The new file gets the old one's permissions, or the usual ones for a new file.
mode_t ModeFor(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Under a file-size limit (ulimit -f) the kernel answers a write past it with SIGXFSZ, whose
// default action ends the program and the game in play with it. Ignored, the write fails with
// EFBIG instead and is reported as the disk being full. A handler the program installed itself
// stays; the disposition is looked at on every write because a test may put the default back.
void IgnoreFileSizeSignal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace

FileError FileSystem::ReplaceFile(const QString& path, const QByteArray& data) {
    IgnoreFileSizeSignal();
    const std::string target = QFile::encodeName(path).toStdString();
    // Renaming over a file needs no right on the file itself; a file that may not be opened for
    // writing stays as it is, as it would with a plain rewrite.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0)
        return FileErrorFromErrno(errno);
    std::string temporary = target + ".XXXXXX";
    int fd = -1;
    if (int e = CreateTemporary(&temporary, &fd)) return FileErrorFromErrno(e);

    int error = 0;
    ::fchmod(fd, ModeFor(target)); // a file left at 0600 would only be less readable
    for (std::size_t done = 0; error == 0 && done < static_cast<std::size_t>(data.size());) {
        std::size_t written = 0;
        error = WriteSome(fd, data.constData() + done, data.size() - done, &written);
        if (error == 0 && written == 0) error = ENOSPC; // no progress: the disk is full
        done += written;
    }
    if (error == 0) error = FlushToDisk(fd);
    const int closeError = Close(fd);
    if (error == 0) error = closeError;
    if (error == 0) error = Rename(temporary, target);
    if (error != 0) ::unlink(temporary.c_str());
    return FileErrorFromErrno(error);
}

FileError FileSystem::ReadFile(const QString& path, std::size_t maxBytes, QByteArray* out) {
    out->clear();
    int fd = -1;
    if (int e = OpenRegularFile(path, &fd)) return FileErrorFromErrno(e);
    QByteArray bytes(static_cast<qsizetype>(maxBytes), '\0');
    std::size_t done = 0;
    int error = 0;
    while (done < maxBytes) {
        std::size_t count = 0;
        error = ReadSome(fd, bytes.data() + done, maxBytes - done, &count);
        if (error != 0 || count == 0) break;
        done += count;
    }
    Close(fd);
    if (error != 0) return FileErrorFromErrno(error);
    bytes.truncate(static_cast<qsizetype>(done));
    *out = bytes;
    return FileError::None;
}

FileError FileSystem::OpenToRead(const QString& path, QFile* file) {
    int fd = -1;
    if (int e = OpenRegularFile(path, &fd)) return FileErrorFromErrno(e);
    file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return FileError::None;
}

int FileSystem::OpenRegularFile(const QString& path, int* fd) {
    if (int e = OpenForReading(QFile::encodeName(path).toStdString(), fd)) return e;
    struct stat info {};
    int error = ::fstat(*fd, &info) == 0 ? 0 : errno;
    // A directory opens for reading on Linux, and a FIFO or a device too, but none is a file to
    // read; each is refused as something in the way of the file.
    if (error == 0 && !S_ISREG(info.st_mode)) error = EISDIR;
    const int flags = error == 0 ? ::fcntl(*fd, F_GETFL) : -1;
    if (error == 0 && (flags < 0 || ::fcntl(*fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
    if (error != 0) {
        Close(*fd);
        *fd = -1;
    }
    return error;
}

int FileSystem::CreateTemporary(std::string* pattern, int* fd) {
    *fd = ::mkstemp(pattern->data());
    return *fd < 0 ? errno : 0;
}

int FileSystem::WriteSome(int fd, const char* data, std::size_t size, std::size_t* written) {
    ssize_t n;
    do
        n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
    *written = static_cast<std::size_t>(n);
    return 0;
}

int FileSystem::FlushToDisk(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileSystem::Close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int FileSystem::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystem::OpenForReading(const std::string& path, int* fd) {
    *fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    return *fd < 0 ? errno : 0;
}

int FileSystem::ReadSome(int fd, char* data, std::size_t size, std::size_t* count) {
    ssize_t n;
    do
        n = ::read(fd, data, size);
    while (n < 0 && errno == EINTR);
    if (n < 0) return errno;
    *count = static_cast<std::size_t>(n);
    return 0;
}
