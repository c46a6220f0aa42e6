#include "platform/settingsstore.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Everything lives in one group, so that a hand-written key outside it is never read.
const QString kGroup = QStringLiteral("Settings");

// The desktop's store follows the configuration directory of the moment, so that a test that
// moves it (XDG_CONFIG_HOME) moves the store too.
class DefaultStore : public SettingsStore {
  public:
    std::optional<QString> Read(const QString& key) const override { return Now().Read(key); }
    std::optional<KeptValues> ReadAll() const override { return Now().ReadAll(); }
    void WriteAll(const KeptValues& values) override { Now().WriteAll(values); }
    void Forget() override { Now().Forget(); }

  private:
    static IniSettingsStore Now() { return IniSettingsStore(DefaultSettingsPath()); }
};

DefaultStore gDefaultStore;
SettingsStore* gStore = nullptr;

bool Readable(const QSettings& file) {
    if (file.status() == QSettings::NoError) return true;
    std::fprintf(stderr, "nullmate: the kept settings in %s cannot be read; they are ignored\n",
                 qPrintable(QDir::toNativeSeparators(file.fileName())));
    return false;
}

} // namespace

std::optional<QString> IniSettingsStore::Read(const QString& key) const {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return std::nullopt;
    QSettings file(path_, QSettings::IniFormat);
    if (!Readable(file)) return std::nullopt;
    const QVariant value = file.value(kGroup + QLatin1Char('/') + key);
    if (!value.isValid() || !value.canConvert<QString>()) return std::nullopt;
    return value.toString();
}

std::optional<KeptValues> IniSettingsStore::ReadAll() const {
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return KeptValues{};
    QSettings file(path_, QSettings::IniFormat);
    if (!Readable(file)) return std::nullopt;
    KeptValues values;
    file.beginGroup(kGroup);
    for (const QString& key : file.childKeys()) {
        const QVariant value = file.value(key);
        // A list or a variant is no value of ours; its row sees it as missing.
        if (value.typeId() == QMetaType::QString)
            values[key] = value.toString();
        else
            std::fprintf(stderr, "nullmate: the kept setting %s is not text; it is ignored\n",
                         qPrintable(key));
    }
    return values;
}

void IniSettingsStore::WriteAll(const KeptValues& values) {
    if (path_.isEmpty()) return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSettings file(path_, QSettings::IniFormat);
    file.clear();
    file.beginGroup(kGroup);
    for (const auto& [key, value] : values)
        file.setValue(key, value);
    file.endGroup();
    file.sync();
    if (file.status() != QSettings::NoError)
        std::fprintf(stderr, "nullmate: the settings could not be kept in %s\n",
                     qPrintable(QDir::toNativeSeparators(path_)));
}

void IniSettingsStore::Forget() {
    if (path_.isEmpty()) return;
    QFile::remove(path_);
    // The folder is ours alone; it goes when nothing else is in it.
    QDir().rmdir(QFileInfo(path_).absolutePath());
}

QString DefaultSettingsPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a home there is no configuration directory; never fall back to the current one.
    if (dir.isEmpty() || QDir::isRelativePath(dir)) return {};
    return dir + QStringLiteral("/nullmate/nullmate.ini");
}

SettingsStore& KeptSettingsStore() { return gStore ? *gStore : gDefaultStore; }

void SetKeptSettingsStore(SettingsStore* store) { gStore = store; }
