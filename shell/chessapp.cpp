/*
 * Starts the program and carries out its standard file and application commands. InitInstance
 * reads the command line first and creates the document and window only for commands that need
 * them, so both are still null after help, version or a refused command line.
 * CreateDocumentAndFrame ties the document's title to the frame and the menu commands to this
 * object's handlers. Opening goes through the view, which holds the game, and the document only
 * receives the title; printing goes through the document alone. Both report failures on stderr and
 * in a box, and add the path to the recent files only on success.
 */
#include "shell/chessapp.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>

#include <cstdio>

#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "shell/aboutdlg.h"
#include "shell/chessdoc.h"
#include "shell/commandids.h"
#include "shell/commandline.h"
#include "shell/mainframe.h"
#include "shell/translations.h"
#include "view/chessview.h"

namespace {

constexpr int kRecentFileCount = 4;

QIcon ApplicationIcon() {
    QIcon icon;
    // :/icons/<w>x<h>/nullmate.png, one file per size the artwork has.
    const QDir sizes(QStringLiteral(":/icons"));
    // Each size is added to the same icon, and Qt picks the one that fits when it draws.
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/nullmate.png")));
    return icon;
}

} // namespace

// recentFiles_ is built before the body runs, so DefaultProfilePath() is called before the
// application name is set.
CChessApp::CChessApp() : recentFiles_(DefaultProfilePath(), kRecentFileCount) {
    QCoreApplication::setApplicationName(QStringLiteral("chess"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.nullmate.Nullmate"));
}

// Defined here because the unique_ptr members need the full CChessDoc and CMainFrame types to
// delete them, and the header only declares those.
CChessApp::~CChessApp() = default;

bool CChessApp::InitInstance(const QStringList& arguments) {
    InstallFrameworkTranslations(*QCoreApplication::instance());
    recentFiles_.ReadList();
    QApplication::setWindowIcon(ApplicationIcon());

    const CommandLineInfo info = ParseCommandLine(arguments);
    switch (info.command) {
    case CommandLineInfo::Help:
    case CommandLineInfo::Version:
        PrintHelpOrVersion(info);
        return false;
    case CommandLineInfo::Invalid:
        std::fprintf(stderr, "nullmate: %s\nTry 'nullmate --help'.\n", qPrintable(info.error));
        exitCode_ = 2;
        return false;
    case CommandLineInfo::FileNew:
        CreateDocumentAndFrame();
        OnFileNew();
        break;
    case CommandLineInfo::FileOpen:
    case CommandLineInfo::FilePrint:
        CreateDocumentAndFrame();
        // Printing ends the program at once, so nothing of the file is set up.
        if (!(info.command == CommandLineInfo::FilePrint ? PrintDocumentFile(info.fileName)
                                                         : OpenDocumentFile(info.fileName))) {
            // A file that fails ends the program with code 1 before the window is shown; after
            // printing the code stays 0.
            exitCode_ = 1;
            return false;
        }
        // Printing is a command that nothing handles; the program then ends.
        if (info.command == CommandLineInfo::FilePrint) return false;
        break;
    }
    frame_->show();
    return true;
}

void CChessApp::CreateDocumentAndFrame() {
    document_ = std::make_unique<CChessDoc>();
    frame_ = std::make_unique<CMainFrame>();
    // The connection below passes on later changes only, so the current title is handed over once
    // here.
    frame_->OnUpdateFrameTitle(document_->GetTitle());
    connect(document_.get(), &CChessDoc::TitleChanged, frame_.get(),
            &CMainFrame::OnUpdateFrameTitle);
    frame_->SetAppHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame_->SetAppHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame_->SetAppHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame_->SetAppHandler(ID_APP_EXIT, [this] { OnAppExit(); });
}

bool CChessApp::OpenDocumentFile(const QString& path) {
    if (const auto refusal = frame_->GetActiveView()->OpenGameFile(path)) {
        // Also on the terminal, for whoever started the program from one.
        std::fprintf(stderr, "nullmate: %s\n", qPrintable(*refusal));
        Platform().messageBoxes->ShowFileError(frame_.get(), *refusal);
        return false;
    }
    document_->SetTitle(QFileInfo(path).fileName());
    recentFiles_.Add(path);
    InvalidateWithoutErasing(frame_->GetActiveView());
    return true;
}

bool CChessApp::PrintDocumentFile(const QString& path) {
    // OnOpenDocument sets the title itself on success, so there is no SetTitle here as in
    // OpenDocumentFile.
    if (const FileError error = document_->OnOpenDocument(path); error != FileError::None) {
        const QString text = DescribeFileError(error, QFileInfo(path).absoluteFilePath());
        std::fprintf(stderr, "nullmate: %s\n", qPrintable(text));
        Platform().messageBoxes->ShowFileError(frame_.get(), text);
        return false;
    }
    recentFiles_.Add(path);
    return true;
}

void CChessApp::OnAppAbout() {
    CAboutDlg dialog(frame_.get());
    dialog.exec();
}

void CChessApp::OnFileOpen() {
    // Qt's own dialog, so that its strings come from the French translation on every desktop.
    QFileDialog dialog(frame_.get(), QStringLiteral("Ouvrir"));
    // Has to be set before the findChild below, which looks for the file model inside Qt's own
    // dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Has to come before the model's filter is replaced below: setting a name filter writes its
    // patterns to the model and would bring "*.*" back.
    dialog.setNameFilter(QStringLiteral("Tous les fichiers (*.*)"));
    // Here "*.*" would hide every name without a dot; meant is every file, as the words say.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({QStringLiteral("*")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenDocumentFile(dialog.selectedFiles().constFirst());
}

void CChessApp::OnFileNew() { document_->OnNewDocument(); }

void CChessApp::OnAppExit() { frame_->close(); }
