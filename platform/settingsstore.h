// The settings kept between runs: named values as text, in an INI file at the desktop's place
// for this program's configuration, or wherever a test puts it.
#pragma once

#include <map>
#include <optional>

#include <QString>

using KeptValues = std::map<QString, QString>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    /// The value kept under `key`; none when nothing is kept under it or the store cannot be
    /// read.
    virtual std::optional<QString> Read(const QString& key) const = 0;
    /// Every value kept; none, with a note on standard error, when the store cannot be read.
    virtual std::optional<KeptValues> ReadAll() const = 0;
    /// Replaces everything kept by `values`.
    virtual void WriteAll(const KeptValues& values) = 0;
    /// Removes everything kept, the file with it.
    virtual void Forget() = 0;
};

/// The values in an INI file through QSettings; an empty path keeps nothing.
class IniSettingsStore : public SettingsStore {
  public:
    explicit IniSettingsStore(QString path) : path_(std::move(path)) {}
    std::optional<QString> Read(const QString& key) const override;
    std::optional<KeptValues> ReadAll() const override;
    void WriteAll(const KeptValues& values) override;
    void Forget() override;
    const QString& Path() const { return path_; }

  private:
    QString path_;
};

/// "nullmate/nullmate.ini" in the user's XDG configuration directory ($XDG_CONFIG_HOME, else
/// ~/.config), looked up at each call; empty when there is none.
QString DefaultSettingsPath();

/// The store in use: the INI file at DefaultSettingsPath() unless a test set another.
SettingsStore& KeptSettingsStore();
/// A test's store (it must outlive its use); null puts the desktop's back.
void SetKeptSettingsStore(SettingsStore* store);
