// A write over the process's file-size limit (ulimit -f): the kernel sends SIGXFSZ, whose
// default action ends the program with the game in play. The real file system must turn it
// into a reported failure that leaves the old file as it was.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/filesystem.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class FileSizeLimitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "filesizelimit.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "game.pgn", std::ios::binary) << OldContents;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // ReplaceFile in a child process that starts as a program does, with the default action
    // for SIGXFSZ, and may write at most `limit` bytes to a file.
    void ReplaceUnderLimit(rlim_t limit, std::size_t bytes) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit size{};
            ::getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = limit;
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(100);
            const QByteArray data(static_cast<qsizetype>(bytes), 'x');
            FileSystem files;
            _exit(static_cast<int>(
                files.ReplaceFile(QString::fromStdString((dir_ / "game.pgn").string()), data)));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
        ASSERT_TRUE(WIFEXITED(status));
        result_ = static_cast<FileError>(WEXITSTATUS(status));
    }

    static constexpr const char* OldContents = "[Event \"the old game\"]\n";
    fs::path dir_;
    FileError result_ = FileError::Other;
};

TEST_F(FileSizeLimitTest, AWriteOverTheLimitIsReportedAsDiskFullAndKeepsTheOldFile) {
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {{"the limit reached in the middle of the data", 10},
                 {"nothing may be written at all", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplaceUnderLimit(c.limit, 4096);
        EXPECT_EQ(result_, FileError::DiskFull);
        EXPECT_EQ(Slurp(dir_ / "game.pgn"), OldContents);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
            << "the temporary file is removed";
    }
}

TEST_F(FileSizeLimitTest, AWriteUnderTheLimitReplacesTheFile) {
    ReplaceUnderLimit(1 << 20, 4096);
    EXPECT_EQ(result_, FileError::None);
    EXPECT_EQ(Slurp(dir_ / "game.pgn"), std::string(4096, 'x'));
}

} // namespace
