// The settings that Remember settings keeps, as one table: each row is a name in the store, how
// to read the value from the window, and how to apply a kept value to it.
#pragma once

#include <functional>
#include <vector>

#include <QString>

#include "platform/settingsstore.h"

class CMainFrame;

struct KeptSetting {
    const char* key;
    /// The value in force, as it is kept.
    std::function<QString(const CMainFrame&)> read;
    /// Puts a kept value in force; false, with nothing changed, for a value this setting
    /// does not have.
    std::function<bool(CMainFrame&, const QString&)> apply;
};

/// Every setting kept, in the order they are applied.
const std::vector<KeptSetting>& KeptSettingsTable();

/// The key whose value "true" says that the settings are kept; nothing else is read without it.
constexpr const char* kRememberKey = "rememberSettings";

/// The values in force, one per row.
KeptValues ReadKeptSettings(const CMainFrame& frame);
/// Applies the kept value of each row, in table order; a value a row refuses is ignored with a
/// note on standard error, and so is a key no row has.
void ApplyKeptSettings(CMainFrame& frame, const KeptValues& values);
