// Stand-ins for the platform services, for tests: they answer at once and fail on request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "platform/clipboard.h"
#include "platform/filesystem.h"
#include "platform/messageboxes.h"
#include "platform/sleeper.h"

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
