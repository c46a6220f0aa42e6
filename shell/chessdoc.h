// The document: holds no data, only gives the main window its title.
#pragma once

#include <QObject>
#include <QString>

#include "platform/fileerror.h"

class QIODevice;

class CChessDoc : public QObject {
    Q_OBJECT
  public:
    explicit CChessDoc(QObject* parent = nullptr);

    /// Starts an untitled document; its title becomes "- Nullmate ".
    bool OnNewDocument();
    /// Opens the file for reading and hands it to Serialize; on success the title becomes the
    /// file's name. Returns why the file cannot be opened, with the title unchanged, or None.
    FileError OnOpenDocument(const QString& path);
    /// Reads or writes nothing: the game lives in the view, the saved game in its own file.
    void Serialize(QIODevice& archive, bool storing);

    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title);

  signals:
    void TitleChanged(const QString& title);

  private:
    QString title_;
};
