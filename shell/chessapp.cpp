#include "shell/chessapp.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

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
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(sizes.filePath(size + QStringLiteral("/nullmate.png")));
    return icon;
}

void ShowErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

CChessApp::CChessApp() : recentFiles_(DefaultProfilePath(), kRecentFileCount) {
    QCoreApplication::setApplicationName(QStringLiteral("chess"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nullmate"));
    ReportError = ShowErrorBox;
}

CChessApp::~CChessApp() = default;

bool CChessApp::InitInstance(const QStringList& arguments) {
    InstallFrameworkTranslations(*QCoreApplication::instance());
    recentFiles_.ReadList();
    QApplication::setWindowIcon(ApplicationIcon());

    const CommandLineInfo info = ParseCommandLine(arguments);
    switch (info.command) {
    case CommandLineInfo::Help:
        std::fputs(qPrintable(UsageText()), stdout);
        return false;
    case CommandLineInfo::Version:
        std::fputs(qPrintable(VersionText()), stdout);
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
        if (!OpenDocumentFile(info.fileName)) {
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
    frame_->OnUpdateFrameTitle(document_->GetTitle());
    connect(document_.get(), &CChessDoc::TitleChanged, frame_.get(),
            &CMainFrame::OnUpdateFrameTitle);
    frame_->SetAppHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    frame_->SetAppHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    frame_->SetAppHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    frame_->SetAppHandler(ID_APP_EXIT, [this] { OnAppExit(); });
}

bool CChessApp::OpenDocumentFile(const QString& path) {
    if (!document_->OnOpenDocument(path)) {
        const QString text =
            QStringLiteral("Impossible d'ouvrir le document.\n%1").arg(path);
        std::fprintf(stderr, "nullmate: cannot open '%s'\n", qPrintable(path));
        ReportError(text);
        return false;
    }
    recentFiles_.Add(path);
    frame_->GetActiveView()->update();
    return true;
}

void CChessApp::OnAppAbout() {
    CAboutDlg dialog(frame_.get());
    dialog.exec();
}

void CChessApp::OnFileOpen() {
    // Qt's own dialog, so that its strings come from the French translation on every desktop.
    QFileDialog dialog(frame_.get(), QStringLiteral("Ouvrir"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("Tous les fichiers (*.*)"));
    // Here "*.*" would hide every name without a dot; meant is every file, as the words say.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({QStringLiteral("*")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    OpenDocumentFile(dialog.selectedFiles().constFirst());
}

void CChessApp::OnFileNew() { document_->OnNewDocument(); }

void CChessApp::OnAppExit() { frame_->close(); }
