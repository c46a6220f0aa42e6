/*
 * Runs a command in a child shell and exchanges text lines with it over two pipes. The constructor
 * makes the pipes, forks and keeps one end of each. Send writes to the first; ReadLine polls the
 * second and gathers bytes in pending_ until a newline completes a line, and WaitFor repeats
 * ReadLine under one deadline. The destructor asks the child to quit, waits a little and then
 * kills it.
 */
#include "tools/match/uciprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

UciProcess::UciProcess(const std::string& command) {
    // Close-on-exec: an engine started later must not inherit this one's pipes, or this one
    // never sees the end of its input when the match ends or is killed, and runs on.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // dup2 leaves close-on-exec off on the copies 0 and 1, so these two survive execl.
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held out[1] open, reading would never report the end of the engine's
    // output.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // An engine that dies must not take the match with it through SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

UciProcess::~UciProcess() {
    Send("quit");
    close(toChild_);
    // Up to 50 waits of 10 ms, so the engine has about half a second to leave by itself.
    for (int k = 0; k < 50; ++k) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            close(fromChild_);
            return;
        }
        usleep(10000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(fromChild_);
}

bool UciProcess::Send(const std::string& line) {
    const std::string text = line + '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> UciProcess::ReadLine(int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Looks in pending_ before polling: one read may bring several lines, and they must come
        // out even when no time is left.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        pollfd ready{fromChild_, POLLIN, 0};
        if (poll(&ready, 1, MillisecondsLeft(deadline)) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> UciProcess::WaitFor(const std::string& prefix, int milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (auto line = ReadLine(MillisecondsLeft(deadline)))
        if (line->rfind(prefix, 0) == 0) return line;
    return std::nullopt;
}
