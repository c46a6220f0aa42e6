// What the command line asks for: a new game, a file to open, a file to "print", or help.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineInfo {
    enum Command { FileNew, FileOpen, FilePrint, Help, Version, Invalid };
    Command command = FileNew;
    QString fileName; ///< the file of FileOpen and FilePrint
    QString error;    ///< why an Invalid command line was refused
};

/// Reads the arguments after the program's name. A lone name opens that file; "-p FILE" or
/// "/p FILE" opens it for printing; "--help"/"-h" and "--version" win over everything else.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

/// The text --help prints.
QString UsageText();
/// The text --version prints: "Nullmate 3.0".
QString VersionText();

/// Prints the usage or the version on standard output when `info` asks for one, and says
/// whether it did; both are answered without a window.
bool PrintHelpOrVersion(const CommandLineInfo& info);
