// Stand-ins for the platform services, for tests: they answer at once and fail on request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/frameclock.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"
#include "platform/worker.h"

/// Records every box and closes it at once, as if the user had pressed OK.
class RecordingMessageBoxes : public MessageBoxes {
  public:
    enum class Kind { Game, FileError };
    struct Shown {
        Kind kind;
        QString text;
    };

    void ShowGameMessage(QWidget* owner, const QString& text) override;
    void ShowFileError(QWidget* owner, const QString& text) override;

    /// Every box shown so far, oldest first.
    std::vector<Shown> shown;
    /// Runs while a box is "up", as the events of a modal loop would.
    std::function<void()> whileUp;
};

/// Records the pauses it is asked for and returns at once.
class InstantSleeper : public Sleeper {
  public:
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
    std::vector<int> sleeps;
};

/// The real file system with one step made to fail with a chosen errno value.
class FailingFileSystem : public FileSystem {
  public:
    enum class Step { None, CreateTemporary, Write, Flush, Rename, Open, Read };
    /// From now on `step` fails with `errnoValue`; a failing Write first writes
    /// `bytesBeforeFailure` bytes for real.
    void FailAt(Step step, int errnoValue, std::size_t bytesBeforeFailure = 0);

  protected:
    int CreateTemporary(std::string* pattern, int* fd) override;
    int WriteSome(int fd, const char* data, std::size_t size, std::size_t* written) override;
    int FlushToDisk(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int OpenForReading(const std::string& path, int* fd) override;
    int ReadSome(int fd, char* data, std::size_t size, std::size_t* count) override;

  private:
    Step step_ = Step::None;
    int errno_ = 0;
    std::size_t bytesLeft_ = 0;
};

/// A clipboard of the test's own, which no other program can change under it.
class MemoryClipboard : public Clipboard {
  public:
    QString Text() const override { return text; }
    void SetText(const QString& newText) override { text = newText; }
    QString text;
};

/// A clock that stands still until the test moves it.
class ManualFrameClock : public FrameClock {
  public:
    qint64 NowMs() const override { return now; }
    qint64 now = 0;
};

/// A worker under the test's control. Right away, each job runs inside Start and its end is
/// queued for the event loop; on demand, both wait for RunJob. Either way the job runs on a
/// thread of its own, as on the desktop, and its end only ever comes from the event loop.
class ManualWorker : public Worker {
  public:
    enum class Mode { RightAway, OnDemand };
    explicit ManualWorker(Mode mode) : mode_(mode) {}

    void Start(std::function<void()> job, QObject* receiver,
               std::function<void()> finished) override;
    /// A job still held runs now: a real one would have returned by then.
    void Wait() override { RunJob(); }

    /// Runs the job held, if any, and queues its end.
    void RunJob();
    /// Whether a job waits for RunJob.
    bool HasJob() const { return static_cast<bool>(job_); }
    /// Jobs started so far.
    int started = 0;

  private:
    Mode mode_;
    std::function<void()> job_;
    QObject* receiver_ = nullptr;
    std::function<void()> finished_;
};

/// Hands out ManualWorkers in one mode and keeps a pointer to the newest.
class ManualWorkerFactory : public WorkerFactory {
  public:
    explicit ManualWorkerFactory(ManualWorker::Mode mode) : mode_(mode) {}
    std::unique_ptr<Worker> Create() override;
    /// The newest worker made; it belongs to whoever asked for it.
    ManualWorker* newest = nullptr;

  private:
    ManualWorker::Mode mode_;
};
