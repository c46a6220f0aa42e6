// Entry point of nullmate.
#include <QApplication>

#include "shell/chessapp.h"
#include "shell/commandline.h"

int main(int argc, char* argv[]) {
    // Help and version need no display, so they are answered before Qt looks for one.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    if (PrintHelpOrVersion(ParseCommandLine(raw))) return 0;

    QApplication application(argc, argv);
    CChessApp app;
    if (!app.InitInstance(QCoreApplication::arguments().mid(1))) return app.GetExitCode();
    return QApplication::exec();
}
