// The saved game on a real file system that misbehaves: whatever happens, the previous save
// stays as it was or the failure is reported, and a reported Save leaves nothing behind.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/seams.h"
#include "tests/hardening/unblockingfifo.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"
#include "view/savedgame.h"

namespace fs = std::filesystem;

namespace {

// Each entry of the current directory: a file's bytes, a directory's entries, a link's target.
using Listing = std::map<std::string, std::string>;

// A path that cannot be opened gives an empty string, because the stream then yields no
// characters; a comparison with expected bytes fails just as it does for an empty file.
std::string Slurp(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Subdirectories are flattened into the same map by recursion: a directory `game.sav` holding
// `keep` with the bytes `inside` becomes the key `game.sav/keep` with the value `file inside`. Two
// listings can then be compared with a plain `==`.
Listing ListDirectory(const fs::path& dir = fs::current_path()) {
    Listing listing;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The status is that of the entry itself, not of what a link points to. A dangling link
        // can thus be listed, and a link that has been replaced by a real file shows up as a
        // difference.
        const auto status = fs::symlink_status(entry.path());
        const std::string name = entry.path().filename().string();
        if (fs::is_symlink(status))
            listing[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status))
            for (const auto& [inner, what] : ListDirectory(entry.path()))
                listing[name + "/" + inner] = what;
        else
            listing[name] = "file " + Slurp(entry.path());
    }
    return listing;
}

// The tests expect the saved file to be exactly the memory of the Board, `sizeof board` bytes with
// nothing before or after them.
std::string BytesOf(const Board& board) {
    return std::string(reinterpret_cast<const char*>(&board), sizeof board);
}

void WriteSaved(const std::string& bytes, const char* name = "game.sav") {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `action` in a child process, as another program working on the same directory would.
void InAnotherProcess(const std::function<void()>& action) {
    // The child works on a copy of the memory, so what the action changes in variables is lost;
    // its changes on the disk are what the parent sees.
    const pid_t pid = fork();
    if (pid == 0) {
        action();
        // Leaves without running the exit handlers or flushing the buffers inherited from the test
        // process, and without returning into the test, which would otherwise run on twice.
        _exit(0);
    }
    int status = 0;
    // Waiting here puts the other program's work wholly before the parent's next step, so the
    // tests do not depend on timing.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The status is 0 when the action returned; an action that crashed or threw out of the child
    // fails here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class SavedGameFaultTest : public ViewTest {
  protected:
    // A Save that either reports a failure and changes nothing on the disk, or writes exactly
    // the board, which a Load then gives back.
    void SaveIsWholeOrReported(bool expectReport, const char* messagePart = nullptr) {
        // The move makes the board differ from a start position saved earlier. Without it, a
        // failed save that had overwritten the old file would leave the same bytes and go
        // unnoticed.
        ClickSquare(4, 6);
        ClickSquare(4, 4);
        const Board board = view->GetBoard();
        // The whole directory is listed, not just game.sav, so a partly written helper file left
        // behind by a failed save also counts as a change.
        const Listing before = ListDirectory();
        const std::size_t reportsBefore = FileErrors().size();
        view->OnGameSave();
        // Growth is what counts, since a test may already have caused a report, as the refused
        // Load of the dangling link does.
        const bool reported = FileErrors().size() > reportsBefore;
        // The branches below follow what really happened, not what was expected, so a surprising
        // outcome still has its effect on the disk checked.
        EXPECT_EQ(reported, expectReport);
        if (reported) {
            EXPECT_EQ(ListDirectory(), before) << "a failed save changes nothing on the disk";
            EXPECT_TRUE(FileErrors().back().contains(SavedGamePath()));
            if (messagePart) {
                EXPECT_TRUE(FileErrors().back().contains(QString::fromUtf8(messagePart)))
                    << FileErrors().back().toStdString();
            }
            return;
        }
        EXPECT_EQ(Slurp("game.sav"), BytesOf(board));
        // Sets the board apart from the saved one; otherwise a Load that did nothing would pass
        // the comparison below.
        ClickSquare(3, 6);
        ClickSquare(3, 5);
        view->OnGameLoad();
        EXPECT_EQ(view->GetBoard(), board);
    }

    // A Load that is refused with a report and changes nothing.
    void LoadIsRefused(const char* messagePart) {
        const Board board = view->GetBoard();
        // Watched apart from the board, because a Load that is taken empties the history: a
        // refusal could leave the board alone and still lose the moves.
        const int history = gGameState.HistoryCount;
        const std::size_t reportsBefore = FileErrors().size();
        view->OnGameLoad();
        // Asserted rather than expected, since `back()` below needs at least one report to exist.
        ASSERT_EQ(FileErrors().size(), reportsBefore + 1);
        EXPECT_TRUE(FileErrors().back().contains(QString::fromUtf8(messagePart)))
            << FileErrors().back().toStdString();
        EXPECT_EQ(view->GetBoard(), board);
        EXPECT_EQ(gGameState.HistoryCount, history);
    }
};

// Turns a directory read-only in a way that binds root too where the file system allows it.
class ReadOnlyDirectory {
  public:
    // Permission bits do not stop root, so root sets the immutable flag instead, under which no
    // entry of the directory can be created, removed or renamed. Other users get by with mode
    // 0555.
    explicit ReadOnlyDirectory(const std::string& path) : path_(path) {
        if (geteuid() != 0) {
            ok_ = ::chmod(path.c_str(), 0555) == 0;
            return;
        }
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The chain stops at the first step that fails. The flags are read first and written back
        // with one bit added, so the directory's other flags survive; where the file system does
        // not support them, `immutable_` stays false.
        immutable_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0) ::close(fd);
        ok_ = immutable_;
    }
    // Undoes whichever change was made. As a local of the test body the object goes before the
    // fixture does, so the directory can be emptied again by then.
    ~ReadOnlyDirectory() {
        if (!immutable_) {
            ::chmod(path_.c_str(), 0700);
            return;
        }
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Clears this one bit and leaves the others as they were read.
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    bool ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_ = false;
    bool immutable_ = false;
};

// The process may write files of at most `bytes` bytes: the kernel's own "disk full".
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Writing past the limit raises SIGXFSZ, which by default kills the process. With the
        // signal ignored, the write fails with an error instead, and the code under test gets to
        // handle it.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // The hard limit stays as it was, so the destructor can raise the soft one again without
        // privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        // Put back after the limit, so that no write in between can meet the low limit with the
        // deadly default action in force.
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

// The real file system, with another program acting on the file in the middle of a Load.
class MidReadFileSystem : public FileSystem {
  public:
    // Runs once, after the next read; while it is empty, reads pass straight through.
    std::function<void()> afterFirstRead;

  protected:
    int ReadSome(int fd, char* data, std::size_t size, std::size_t* count) override {
        if (!afterFirstRead) return FileSystem::ReadSome(fd, data, size, count);
        // Hands over at most 10 bytes, so the reader has part of the file and must come back for
        // the rest after the action has run.
        const int e = FileSystem::ReadSome(fd, data, size < 10 ? size : 10, count);
        auto action = std::move(afterFirstRead);
        // A moved-from function need not be empty, so it is cleared explicitly, and before the
        // action runs; later reads then take the plain path.
        afterFirstRead = nullptr;
        action();
        return e;
    }
};

} // namespace

TEST_F(SavedGameFaultTest, PreviousSaveThenAFaultlessSave) {
    view->OnGameSave();
    SaveIsWholeOrReported(false);
}

TEST_F(SavedGameFaultTest, DiskFullDuringSave) {
    view->OnGameSave();
    // Set after the first save, which needs the room. The board is longer than 10 bytes, so a new
    // save gets some of them written and then fails; that stump must not take the old save's
    // place.
    FileSizeLimit limit(10);
    SaveIsWholeOrReported(true, "Disque plein lors de l'accès à ");
}

TEST_F(SavedGameFaultTest, DiskFullBeforeTheFirstByte) {
    // Files can still be created, but not one byte written. With no earlier save here, not even an
    // empty file may remain.
    FileSizeLimit limit(0);
    SaveIsWholeOrReported(true, "Disque plein lors de l'accès à ");
}

TEST_F(SavedGameFaultTest, ReadOnlyDirectory) {
    view->OnGameSave();
    // Stays in force to the end of the test, so the Load below also runs in a read-only directory.
    ReadOnlyDirectory readOnly(directory.path().toStdString());
    if (!readOnly.ok()) GTEST_SKIP() << "this file system cannot make the directory read-only";
    SaveIsWholeOrReported(true, "Accès refusé à ");
    view->OnGameLoad();
    EXPECT_EQ(view->GetBoard(), StartBoard()) << "the previous save still loads";
}

// A read-only file is kept from anyone who may not write it; root may, and then the new
// file keeps the old one's permissions.
TEST_F(SavedGameFaultTest, ReadOnlyFileIsKeptOrReplacedWhole) {
    view->OnGameSave();
    ASSERT_EQ(::chmod("game.sav", 0444), 0);
    // Asks the kernel instead of testing for root, so the expected outcome follows what this
    // process may really do.
    const bool mayWrite = ::access("game.sav", W_OK) == 0;
    if (mayWrite)
        SaveIsWholeOrReported(false);
    else
        SaveIsWholeOrReported(true, "Accès refusé à ");
    // Holds on both branches: the refused save left the file alone, the accepted one must carry
    // mode 0444 over to the new file.
    EXPECT_EQ(fs::status("game.sav").permissions() & fs::perms::all, fs::perms(0444));
}

TEST_F(SavedGameFaultTest, CurrentDirectoryRemoved) {
    const std::string gone = directory.path().toStdString() + "/gone";
    fs::create_directory(gone);
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(gone)));
    // Linux lets a process stay in a removed directory, but nothing can be created there any more.
    fs::remove(gone);
    // Played here and not through SaveIsWholeOrReported, whose listing asks for the current
    // directory, which no longer has a path.
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    view->OnGameSave();
    ASSERT_EQ(FileErrors().size(), 1u) << "nowhere to save is reported";
    EXPECT_EQ(FileErrors().back(), QStringLiteral("game.sav est introuvable."))
        << "it is not written anywhere else either";
    EXPECT_FALSE(fs::exists(gone));
    LoadIsRefused("game.sav est introuvable.");
}

TEST_F(SavedGameFaultTest, DirectoryNamedGameSav) {
    fs::create_directory("game.sav");
    // Gives the directory something to lose: a save that cleared it away to make room would be
    // caught.
    WriteSaved("inside", "game.sav/keep");
    SaveIsWholeOrReported(true, "Accès refusé à ");
    LoadIsRefused("Accès refusé à ");
    EXPECT_EQ(Slurp("game.sav/keep"), "inside");
}

// A FIFO would wait for a writer that never comes, with the whole game frozen.
TEST_F(SavedGameFaultTest, FifoNamedGameSavIsRefusedWithoutWaiting) {
    UnblockingFifo fifo("game.sav");
    // Without the FIFO the Load would be refused merely because there is no file, and the test
    // would prove nothing.
    ASSERT_TRUE(fifo.Made());
    LoadIsRefused("Accès refusé à ");
    EXPECT_FALSE(fifo.HadToUnblock()) << "Load waited for someone to write into the FIFO";
    // A save puts a real file in its place, as it does with a link.
    view->OnGameSave();
    EXPECT_EQ(FileErrors().size(), 1u) << "only the Load is refused";
    EXPECT_TRUE(fs::is_regular_file("game.sav"));
    EXPECT_EQ(Slurp("game.sav"), BytesOf(view->GetBoard()));
}

TEST_F(SavedGameFaultTest, DanglingLinkNamedGameSav) {
    fs::create_symlink("missing/target.sav", "game.sav");
    // Load follows the link, and its target does not exist.
    LoadIsRefused("est introuvable");
    // A save replaces the link itself with a real file; it never writes through the link into
    // some other directory.
    SaveIsWholeOrReported(false);
    EXPECT_FALSE(fs::is_symlink("game.sav"));
    EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(SavedGameFaultTest, LinkToAnotherFileIsNotWrittenThrough) {
    WriteSaved(BytesOf(StartBoard()), "elsewhere.sav");
    fs::create_symlink("elsewhere.sav", "game.sav");
    view->OnGameLoad();
    EXPECT_TRUE(FileErrors().empty());
    SaveIsWholeOrReported(false);
    // Slurp follows links too, so the helper alone would accept a save that went through the link;
    // the untouched target shows that it did not.
    EXPECT_EQ(Slurp("elsewhere.sav"), BytesOf(StartBoard()));
}

struct BetweenLoads {
    const char* name;
    std::function<void()> otherProcess;
    const char* refusal; // nullptr: the second Load takes the file as it now is
};
// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const BetweenLoads& c, std::ostream* out) { *out << c.name; }

Board OneMovePlayed() {
    Board board = StartBoard();
    ApplyMove(&board, MakeMove(4, 6, 4, 4));
    return board;
}

class BetweenLoadsTest : public SavedGameFaultTest,
                         public testing::WithParamInterface<BetweenLoads> {};

// The first Load succeeds on a good file, so a second one that relied on anything remembered from
// it would be caught.
TEST_P(BetweenLoadsTest, SecondLoadTakesAWholeFileOrRefuses) {
    view->OnGameSave();
    view->OnGameLoad();
    ASSERT_TRUE(FileErrors().empty());
    // The b-pawn move occurs in none of the files, so the board shows whether the second Load took
    // effect.
    ClickSquare(1, 6);
    ClickSquare(1, 5);
    const Board played = view->GetBoard();
    InAnotherProcess(GetParam().otherProcess);
    if (GetParam().refusal) {
        LoadIsRefused(GetParam().refusal);
        EXPECT_EQ(view->GetBoard(), played);
        return;
    }
    view->OnGameLoad();
    EXPECT_TRUE(FileErrors().empty());
    EXPECT_EQ(BytesOf(view->GetBoard()), Slurp("game.sav"));
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

// The length must match exactly: a file cut to 10 or 0 bytes ends too early, and one with a single
// extra `x` is refused for its format.
INSTANTIATE_TEST_SUITE_P(
    Hardening, BetweenLoadsTest,
    testing::Values(BetweenLoads{"Truncated", [] { ::truncate("game.sav", 10); },
                                 "Fin de fichier inattendue"},
                    BetweenLoads{"TruncatedToNothing", [] { ::truncate("game.sav", 0); },
                                 "Fin de fichier inattendue"},
                    BetweenLoads{"Grown", [] { std::ofstream("game.sav", std::ios::app) << 'x'; },
                                 "Format de fichier inattendu"},
                    BetweenLoads{"ReplacedByAnotherGame",
                                 [] {
                                     // Written under another name and then renamed, so game.sav
                                     // changes from one whole file to another in a single step.
                                     WriteSaved(BytesOf(OneMovePlayed()), "other.sav");
                                     ::rename("other.sav", "game.sav");
                                 },
                                 nullptr},
                    BetweenLoads{"OverwrittenInPlace",
                                 [] {
                                     std::fstream file("game.sav", std::ios::in | std::ios::out |
                                                                       std::ios::binary);
                                     // Same file and same length, with just the first byte
                                     // changed, so neither would give the change away.
                                     file.seekp(0);
                                     file.put(static_cast<char>(15)); // a rook becomes a queen
                                 },
                                 nullptr},
                    BetweenLoads{"ReplacedByGarbage",
                                 [] {
                                     WriteSaved(std::string(64, '\x7f'), "other.sav");
                                     ::rename("other.sav", "game.sav");
                                 },
                                 "Format de fichier inattendu"},
                    BetweenLoads{"Removed", [] { ::unlink("game.sav"); }, "est introuvable"},
                    BetweenLoads{"ReplacedByADirectory",
                                 [] {
                                     ::unlink("game.sav");
                                     ::mkdir("game.sav", 0700);
                                 },
                                 "Accès refusé à "}),
    [](const testing::TestParamInfo<BetweenLoads>& info) { return std::string(info.param.name); });

TEST_F(SavedGameFaultTest, TruncatedInTheMiddleOfALoad) {
    view->OnGameSave();
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    MidReadFileSystem midRead;
    // The cut falls exactly where the first read stopped: 10 bytes were delivered, 10 remain, and
    // the next read meets the end of the file.
    midRead.afterFirstRead = [] { InAnotherProcess([] { ::truncate("game.sav", 10); }); };
    Platform().fileSystem = &midRead;
    LoadIsRefused("Fin de fichier inattendue");
}

TEST_F(SavedGameFaultTest, ReplacedInTheMiddleOfALoadReadsTheOldFileWhole) {
    view->OnGameSave();
    MidReadFileSystem midRead;
    // Renaming gives the name to the new file, while a descriptor already open keeps reading the
    // old one.
    midRead.afterFirstRead = [] {
        InAnotherProcess([] {
            WriteSaved(BytesOf(OneMovePlayed()), "other.sav");
            ::rename("other.sav", "game.sav");
        });
    };
    Platform().fileSystem = &midRead;
    // This is the same move that other.sav holds, so neither a Load that did nothing nor one that
    // took the new file could show the start position.
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    view->OnGameLoad();
    EXPECT_TRUE(FileErrors().empty());
    EXPECT_EQ(view->GetBoard(), StartBoard()) << "no mix of the two files";
}
