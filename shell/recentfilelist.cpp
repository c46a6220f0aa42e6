/*
 * Keeps the recent files in memory, newest first, and mirrors them to an INI group. ReadList
 * replaces the entries with those stored; Add changes them and rewrites the whole group. With an
 * empty profile path the list lives in memory only.
 */
#include "shell/recentfilelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kGroup = QStringLiteral("Recent File List");
// Keys count from 1: index 0 is stored as File1.
QString EntryKey(int i) { return QStringLiteral("File%1").arg(i + 1); }
} // namespace

CRecentFileList::CRecentFileList(QString profilePath, int size)
    : profilePath_(std::move(profilePath)), size_(size) {}

void CRecentFileList::ReadList() {
    entries_.clear();
    if (profilePath_.isEmpty()) return;
    QSettings profile(profilePath_, QSettings::IniFormat);
    profile.beginGroup(kGroup);
    for (int i = 0; i < size_; ++i) {
        const QString entry = profile.value(EntryKey(i)).toString();
        if (!entry.isEmpty()) entries_.append(entry);
    }
}

void CRecentFileList::Add(const QString& path) {
    // Entries are compared as plain strings, so one file named by a relative and by an absolute
    // path must become the same text.
    const QString full = QFileInfo(path).absoluteFilePath();
    entries_.removeAll(full);
    entries_.prepend(full);
    while (entries_.size() > size_)
        entries_.removeLast();
    WriteList();
}

void CRecentFileList::WriteList() const {
    if (profilePath_.isEmpty()) return;
    QDir().mkpath(QFileInfo(profilePath_).absolutePath());
    QSettings profile(profilePath_, QSettings::IniFormat);
    // Clears the old group first, so a list now shorter leaves no stale entries behind.
    profile.remove(kGroup);
    profile.beginGroup(kGroup);
    for (int i = 0; i < entries_.size(); ++i)
        profile.setValue(EntryKey(i), entries_[i]);
    profile.endGroup();
    profile.sync();
}

QString DefaultProfilePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a home there is no configuration directory; never fall back to the current one.
    if (dir.isEmpty() || QDir::isRelativePath(dir)) return {};
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return dir + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("nullmate") : name) +
           QStringLiteral(".ini");
}
