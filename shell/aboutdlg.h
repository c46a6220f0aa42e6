// The About box: the program's name and version and three short paragraphs of help.
#pragma once

#include <QDialog>
#include <QRect>

class QFont;

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    /// Lays the box out from its template; owner is the main window (may be null).
    explicit CAboutDlg(QWidget* owner = nullptr);

    /// The font of the box: the desktop's sans-serif face at 8 points.
    static QFont DialogFont();
    /// Converts a rectangle in dialog units to pixels of the box's font: x units are a quarter
    /// of the average character width, y units an eighth of the character height.
    static QRect MapDialogRect(const QRect& units, const QFont& font);
};
