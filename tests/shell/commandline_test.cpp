// The command line: what each form asks for, and the real program's answers.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "shell/commandline.h"
#include "tests/shell/fixture.h"

namespace {

// Tests the command line at two levels. A table feeds argument lists to ParseCommandLine and
// compares the command and file name it returns. RunProgram then starts the built executable as a
// separate process with a chosen Qt platform, and the later tests check its exit code and what it
// wrote to each output.
struct ParseCase {
    const char* name;
    QStringList arguments;
    CommandLineInfo::Command command;
    const char* fileName;
};

TEST(CommandLineTest, EachFormAsksForItsCommand) {
    const ParseCase cases[] = {
        {"nothing", {}, CommandLineInfo::FileNew, ""},
        {"a file", {"game.txt"}, CommandLineInfo::FileOpen, "game.txt"},
        {"an absolute path is no option", {"/tmp/p"}, CommandLineInfo::FileOpen, "/tmp/p"},
        {"a lone dash is a file", {"-"}, CommandLineInfo::FileOpen, "-"},
        {"print with dash", {"-p", "f"}, CommandLineInfo::FilePrint, "f"},
        {"print with slash", {"/p", "f"}, CommandLineInfo::FilePrint, "f"},
        {"print flag after the file", {"f", "/p"}, CommandLineInfo::FilePrint, "f"},
        {"print without file", {"-p"}, CommandLineInfo::Invalid, ""},
        {"help", {"--help"}, CommandLineInfo::Help, ""},
        {"short help", {"-h"}, CommandLineInfo::Help, ""},
        {"help wins over a bad option", {"--bogus", "--help"}, CommandLineInfo::Help, ""},
        {"version", {"--version"}, CommandLineInfo::Version, ""},
        {"version with a file", {"f", "--version"}, CommandLineInfo::Version, ""},
        {"unknown option", {"--bogus"}, CommandLineInfo::Invalid, ""},
        {"two files", {"f", "g"}, CommandLineInfo::Invalid, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineInfo info = ParseCommandLine(c.arguments);
        EXPECT_EQ(info.command, c.command);
        // Only a valid command promises a file name. An invalid one has to bring an error text
        // instead, whatever it says.
        if (c.command != CommandLineInfo::Invalid)
            EXPECT_EQ(info.fileName.toStdString(), c.fileName);
        else
            EXPECT_FALSE(info.error.isEmpty());
    }
}

// What a finished run left behind. exitCode is -1 when the program crashed, so a crash cannot pass
// for one of the expected codes.
struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the installed-to-be program; display says which Qt platform it may use.
ProgramRun RunProgram(const QStringList& arguments, const QString& platform) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed so that the child cannot reach the desktop the tests run
    // on; the platform named by the caller then decides alone.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(NULLMATE_EXE), arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Without a display at all: help and version must not need one.
TEST(CommandLineTest, VersionAndHelpAnswerWithoutADisplay) {
    // The xcb platform needs an X display, and none is left in the environment. The program can
    // only succeed if it answers before it sets up its window system.
    const ProgramRun version = RunProgram({"--version"}, "xcb");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.toStdString(), "Nullmate 3.0\n");

    const ProgramRun help = RunProgram({"--help"}, "xcb");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: nullmate [FILE]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version"));
}

TEST(CommandLineTest, UnknownOptionIsRefusedOnStandardError) {
    const ProgramRun run = RunProgram({"--bogus"}, "offscreen");
    // A bad option ends with 2, unlike the 1 for a file that cannot be opened. The message belongs
    // on standard error, and standard output stays empty.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("--bogus")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(CommandLineTest, PrintRequestEndsTheProgram) {
    // The program's own executable serves as the file, because it is sure to exist. It is no game,
    // and the request still has to end with 0.
    const ProgramRun run = RunProgram({"-p", QStringLiteral(NULLMATE_EXE)}, "offscreen");
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
