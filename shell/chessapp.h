// The application: start-up from the command line, the document, the main window, the
// framework's standard Open and the About box.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "shell/recentfilelist.h"

class CChessDoc;
class CMainFrame;

class CChessApp : public QObject {
    Q_OBJECT
  public:
    /// Names the application "chess", version 3.0. Needs the QApplication to exist.
    CChessApp();
    ~CChessApp() override;

    /// Loads the framework's translations and the recent-file list, creates the document and
    /// the main window and carries out the command line (the arguments after the program's
    /// name). Returns true when the message loop should run, with the window shown; false when
    /// the program should end now with GetExitCode().
    bool InitInstance(const QStringList& arguments);
    int GetExitCode() const { return exitCode_; }

    CMainFrame* GetMainWnd() const { return frame_.get(); }
    CChessDoc* GetDocument() const { return document_.get(); }
    CRecentFileList& GetRecentFiles() { return recentFiles_; }

    /// Sets up the game in path (a PGN, a FEN or a saved position) and makes it the document;
    /// reports a file that cannot be read or used and returns false, leaving the game and the
    /// document as they were.
    bool OpenDocumentFile(const QString& path);
    /// Makes path the document for printing, without reading it; reports a file that cannot be
    /// opened and returns false.
    bool PrintDocumentFile(const QString& path);

  public slots:
    /// Shows the About box and returns when it is closed.
    void OnAppAbout();
    /// Lets the user choose a file in the "Ouvrir" dialog and opens the game in it.
    void OnFileOpen();
    /// A new, untitled document; the game, which lives in the view, is left alone.
    void OnFileNew();
    /// Closes the main window, which ends the program.
    void OnAppExit();

  private:
    void CreateDocumentAndFrame();

    std::unique_ptr<CChessDoc> document_;
    std::unique_ptr<CMainFrame> frame_;
    CRecentFileList recentFiles_;
    int exitCode_ = 0;
};
