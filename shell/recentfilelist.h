// The list of recently opened files, kept in the user's configuration directory.
#pragma once

#include <QString>
#include <QStringList>

class CRecentFileList {
  public:
    /// A list of at most size entries, stored in the INI file at profilePath (empty: not stored).
    CRecentFileList(QString profilePath, int size);

    /// Reads the list back from the profile.
    void ReadList();
    /// Puts path first (removing an older entry of it), drops the oldest beyond the size and
    /// writes the list to the profile at once, so that a crash loses nothing.
    void Add(const QString& path);
    const QStringList& GetEntries() const { return entries_; }

  private:
    void WriteList() const;

    QString profilePath_;
    int size_;
    QStringList entries_;
};

/// The profile of this executable: "<name of the executable>.ini" in the user's XDG
/// configuration directory ($XDG_CONFIG_HOME, else ~/.config); empty when there is none.
QString DefaultProfilePath();
