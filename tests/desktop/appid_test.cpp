// The names under which the desktop finds the game agree: the id the program gives Qt (the
// Wayland app id), the desktop entry's file name, the metainfo's id and launchable, and the
// icon the entry names.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "shell/chessapp.h"

namespace {

const QDir kRes(QStringLiteral(NULLMATE_RES_DIR));

// The id is read while the CChessApp is alive, so what is tested is what its constructor gives Qt,
// not a copy of the string kept here.
QString AppId() {
    const CChessApp app;
    return QGuiApplication::desktopFileName();
}

struct Metainfo {
    QString id;
    QString launchable;
};

Metainfo ReadMetainfo(const QString& path) {
    QFile file(path);
    // EXPECT and not ASSERT, because GoogleTest's fatal checks work only in functions returning
    // void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Metainfo info;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        // Going on without reading or skipping leaves the reader inside component, so the next
        // start element is its first child.
        if (xml.name() == QLatin1String("component")) continue; // look inside
        // Other elements are skipped whole, so an id nested deeper in one of them is not taken for
        // the component's own.
        if (xml.name() == QLatin1String("id"))
            info.id = xml.readElementText();
        else if (xml.name() == QLatin1String("launchable") &&
                 xml.attributes().value(QLatin1String("type")) == QLatin1String("desktop-id"))
            info.launchable = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return info;
}

// Returns the value of the first line starting with the key and an equals sign, or an empty
// string. Groups are not told apart, and a localized Name[fr]= does not match Name.
QString DesktopEntryKey(const QString& path, const QString& key) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

TEST(AppId, IsReverseDnsAndNamesTheDesktopEntryAndMetainfo) {
    const QString id = AppId();
    // Three dots mean four parts. The test stops here on failure, since the file names below are
    // built from the id.
    ASSERT_EQ(id.count(QLatin1Char('.')), 3) << id.toStdString();
    EXPECT_TRUE(kRes.exists(id + QStringLiteral(".desktop"))) << id.toStdString();
    const Metainfo info = ReadMetainfo(kRes.filePath(id + QStringLiteral(".metainfo.xml")));
    EXPECT_EQ(info.id, id);
    EXPECT_EQ(info.launchable, id + QStringLiteral(".desktop"));
}

TEST(AppId, TheEntrysIconExistsScalableAndInEveryPngSize) {
    const QString icon = DesktopEntryKey(kRes.filePath(AppId() + QStringLiteral(".desktop")),
                                         QStringLiteral("Icon"));
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_TRUE(kRes.exists(QStringLiteral("icons/scalable/") + icon + QStringLiteral(".svg")));
    // The sizes come from the directory names, so a new size is checked without a change here.
    const QStringList sizes =
        QDir(kRes.filePath(QStringLiteral("icons"))).entryList({QStringLiteral("*x*")}, QDir::Dirs);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& size : sizes) {
        // A PNG that is missing or unreadable loads as a null image, giving 0x0, which fails the
        // comparison.
        const QImage png(kRes.filePath(QStringLiteral("icons/%1/%2.png").arg(size, icon)));
        EXPECT_EQ(QStringLiteral("%1x%2").arg(png.width()).arg(png.height()), size);
    }
}

} // namespace
