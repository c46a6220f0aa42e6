/*
 * Turns the program's arguments into one CommandLineInfo and prints the help and version texts.
 * ParseCommandLine looks through the whole list for help, then for version, before it judges
 * anything else, so either wins over a wrong option or a second file. The main loop then collects
 * at most one file name and the print flag, and the command is chosen after it. The first argument
 * that does not fit ends the parse with Invalid and a message for the user.
 */
#include "shell/commandline.h"

#include <cstdio>

namespace {

bool IsPrintFlag(const QString& arg) {
    return arg == QLatin1String("-p") || arg == QLatin1String("/p") || arg == QLatin1String("-P") ||
           arg == QLatin1String("/P");
}

CommandLineInfo Refuse(const QString& why) {
    CommandLineInfo info;
    info.command = CommandLineInfo::Invalid;
    info.error = why;
    return info;
}

} // namespace

CommandLineInfo ParseCommandLine(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return {CommandLineInfo::Help, {}, {}};
    }
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--version")) return {CommandLineInfo::Version, {}, {}};
    }

    CommandLineInfo info;
    bool print = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Tested before the other cases: the dash check would refuse -p as unknown, and /p would
        // be taken as a file name.
        if (IsPrintFlag(arg)) {
            print = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // A file whose name starts with '-' can still be given as ./-name.
            return Refuse(QStringLiteral("unknown option '%1'").arg(arg));
        } else if (!info.fileName.isEmpty()) {
            return Refuse(
                QStringLiteral("only one file can be opened, '%1' is one too many").arg(arg));
        } else {
            // A lone "-" also ends up here as a file name, because the dash check wants more than
            // one character.
            info.fileName = arg;
        }
    }
    // Checked after the loop because the flag may stand on either side of the name: "game.pgn -p"
    // also gives FilePrint.
    if (print && info.fileName.isEmpty()) return Refuse(QStringLiteral("-p needs a file name"));
    if (print)
        info.command = CommandLineInfo::FilePrint;
    else if (!info.fileName.isEmpty())
        info.command = CommandLineInfo::FileOpen;
    return info;
}

QString UsageText() {
    return QStringLiteral(
        "Usage: nullmate [FILE]\n"
        "       nullmate -p FILE\n"
        "Suicide chess against the computer.\n"
        "\n"
        "  FILE            take FILE as the document: its name shows in the caption,\n"
        "                  nothing is read from it\n"
        "  -p FILE, /p FILE\n"
        "                  open FILE as for printing, which does nothing, and quit\n"
        "  -h, --help      show this help and quit\n"
        "  --version       show the version and quit\n"
        "\n"
        "Qt's own options (-platform, -display, -style, ...) are accepted too.\n");
}

QString VersionText() { return QStringLiteral("Nullmate 3.0\n"); }

bool PrintHelpOrVersion(const CommandLineInfo& info) {
    if (info.command != CommandLineInfo::Help && info.command != CommandLineInfo::Version)
        return false;
    const QString text = info.command == CommandLineInfo::Help ? UsageText() : VersionText();
    std::fputs(qPrintable(text), stdout);
    return true;
}
