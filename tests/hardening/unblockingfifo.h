// A FIFO that the code under test must refuse without waiting for a writer. Should it block on
// the FIFO after all, a writer comes along after a while and lets it go on, so that the test
// fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class UnblockingFifo {
  public:
    /// Makes the FIFO at `path`; whoever waits on it longer than `patience` is let go.
    explicit UnblockingFifo(std::string path,
                            std::chrono::milliseconds patience = std::chrono::seconds(5))
        : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0600) == 0) {
        if (made_) watchdog_ = std::thread([this, patience] { Watch(patience); });
    }
    ~UnblockingFifo() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        if (watchdog_.joinable()) watchdog_.join();
    }
    UnblockingFifo(const UnblockingFifo&) = delete;
    UnblockingFifo& operator=(const UnblockingFifo&) = delete;

    bool Made() const { return made_; }
    /// Whether someone had to be let go: the code under test waited on the FIFO.
    bool HadToUnblock() {
        std::lock_guard<std::mutex> lock(mutex_);
        return unblocked_;
    }

  private:
    void Watch(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, patience, [this] { return done_; })) {
            // A reader waiting in open() lets this open succeed; it then reads the end of file.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue; // nobody is waiting
            unblocked_ = true;
            ::close(fd);
        }
    }

    std::string path_;
    bool made_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool unblocked_ = false;
    std::thread watchdog_;
};
