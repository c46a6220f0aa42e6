/*
 * Doubles that record message boxes, fail one chosen file step with a set errno, and run a
 * worker's job when told to, so the real algorithms around them can be tested.
 */
#include "platform/testdoubles.h"

#include <thread>

#include <QMetaObject>
#include <QObject>

void RecordingMessageBoxes::ShowGameMessage(QWidget*, const QString& text) {
    shown.push_back({Kind::Game, text});
    // The message is recorded first, so the callback already finds it in shown.
    if (whileUp) whileUp();
}

void RecordingMessageBoxes::ShowFileError(QWidget*, const QString& text) {
    shown.push_back({Kind::FileError, text});
    if (whileUp) whileUp();
}

void FailingFileSystem::FailAt(Step step, int errnoValue, std::size_t bytesBeforeFailure) {
    step_ = step;
    errno_ = errnoValue;
    bytesLeft_ = bytesBeforeFailure;
}

int FailingFileSystem::CreateTemporary(std::string* pattern, int* fd) {
    if (step_ == Step::CreateTemporary) return errno_;
    return FileSystem::CreateTemporary(pattern, fd);
}

int FailingFileSystem::WriteSome(int fd, const char* data, std::size_t size, std::size_t* written) {
    if (step_ != Step::Write) return FileSystem::WriteSome(fd, data, size, written);
    if (bytesLeft_ == 0) return errno_;
    // With 10 bytes allowed and 64 to write, the first call writes at most 10 and succeeds; once
    // those are used up, the next call returns errno_.
    const int e = FileSystem::WriteSome(fd, data, size < bytesLeft_ ? size : bytesLeft_, written);
    bytesLeft_ -= *written;
    return e;
}

int FailingFileSystem::FlushToDisk(int fd) {
    return step_ == Step::Flush ? errno_ : FileSystem::FlushToDisk(fd);
}

int FailingFileSystem::Rename(const std::string& from, const std::string& to) {
    return step_ == Step::Rename ? errno_ : FileSystem::Rename(from, to);
}

int FailingFileSystem::OpenForReading(const std::string& path, int* fd) {
    return step_ == Step::Open ? errno_ : FileSystem::OpenForReading(path, fd);
}

int FailingFileSystem::ReadSome(int fd, char* data, std::size_t size, std::size_t* count) {
    return step_ == Step::Read ? errno_ : FileSystem::ReadSome(fd, data, size, count);
}

void ManualWorker::Start(std::function<void()> job, QObject* receiver,
                         std::function<void()> finished) {
    // A job still waiting is run before its slot is reused, so none is lost.
    RunJob();
    ++started;
    job_ = std::move(job);
    receiver_ = receiver;
    finished_ = std::move(finished);
    if (mode_ == Mode::RightAway) RunJob();
}

void ManualWorker::RunJob() {
    if (!job_) return;
    // The job runs off the caller's thread, but the join means it is over before going on.
    std::thread(std::move(job_)).join();
    // A moved-from function has no specified state; clearing it keeps the test above reliable.
    job_ = nullptr;
    // Queued, so finished runs from the event loop of the receiver's thread, not inside this call.
    QMetaObject::invokeMethod(receiver_, std::move(finished_), Qt::QueuedConnection);
}

std::unique_ptr<Worker> ManualWorkerFactory::Create() {
    auto worker = std::make_unique<ManualWorker>(mode_);
    // A plain pointer, valid only while the caller keeps the worker.
    newest = worker.get();
    return worker;
}
