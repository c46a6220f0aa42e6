// A UCI engine in a child process: lines to its standard input, lines from its standard output.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

class UciProcess {
  public:
    /// Starts `command` through /bin/sh; its standard error goes where ours goes.
    explicit UciProcess(const std::string& command);
    /// Asks the engine to quit, then kills it if it is still there.
    ~UciProcess();
    UciProcess(const UciProcess&) = delete;
    UciProcess& operator=(const UciProcess&) = delete;

    /// False when the engine is gone or its input is closed.
    bool Send(const std::string& line);
    /// The next line the engine prints, without its newline; nothing when none comes within
    /// `milliseconds` or the engine has exited.
    std::optional<std::string> ReadLine(int milliseconds);
    /// Reads until a line that starts with `prefix` (returned) or the time is up.
    std::optional<std::string> WaitFor(const std::string& prefix, int milliseconds);

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_; ///< read but not yet returned
};
