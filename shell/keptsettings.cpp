#include "shell/keptsettings.h"

#include <QAction>

#include <cstdio>
#include <utility>

#include "shell/commandids.h"
#include "shell/mainframe.h"

namespace {

bool IsChecked(const CMainFrame& frame, int id) {
    const QAction* item = frame.FindMenuItem(id);
    return item && item->isChecked();
}

// One of a group of menu items: kept as the name of the item checked, applied by choosing it.
KeptSetting Choice(const char* key, std::vector<std::pair<QString, int>> items) {
    return {key,
            [items](const CMainFrame& frame) {
                for (const auto& [name, id] : items)
                    if (IsChecked(frame, id)) return name;
                return QString();
            },
            [items](CMainFrame& frame, const QString& value) {
                for (const auto& [name, id] : items) {
                    if (name != value) continue;
                    if (!IsChecked(frame, id)) frame.OnCommand(id);
                    return true;
                }
                return false;
            }};
}

QString Flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// A menu item that is on or off: kept as "true" or "false", applied by choosing it when it
// differs.
KeptSetting Toggle(const char* key, int id) {
    return {key, [id](const CMainFrame& frame) { return Flag(IsChecked(frame, id)); },
            [id](CMainFrame& frame, const QString& value) {
                if (value != Flag(true) && value != Flag(false)) return false;
                if ((value == Flag(true)) != IsChecked(frame, id)) frame.OnCommand(id);
                return true;
            }};
}

} // namespace

const std::vector<KeptSetting>& KeptSettingsTable() {
    static const std::vector<KeptSetting> table = {
        Choice("boardSize", {{QStringLiteral("small"), ID_OPTIONS_SMALLBOARD},
                             {QStringLiteral("medium"), ID_OPTIONS_MEDIUMBOARD},
                             {QStringLiteral("large"), ID_OPTIONS_LARGEBOARD}}),
        Choice("pieceSet", {{QStringLiteral("standard"), ID_OPTIONS_STANDARDSET},
                            {QStringLiteral("extra"), ID_OPTIONS_EXTRASET}}),
        Choice("level", {{QStringLiteral("easy"), ID_LEVEL_EASY},
                         {QStringLiteral("medium"), ID_LEVEL_MEDIUM},
                         {QStringLiteral("hard"), ID_LEVEL_HARD},
                         {QStringLiteral("expert"), ID_LEVEL_EXPERT}}),
        Choice("rules", {{QStringLiteral("kingMustDie"), ID_RULES_KINGMUSTDIE},
                         {QStringLiteral("allMustDie"), ID_RULES_ALLMUSTDIE}}),
        Toggle("moveList", ID_OPTIONS_MOVELIST),
        Toggle("animateMoves", ID_OPTIONS_ANIMATEMOVES),
        // Restored only as its check mark: the window restores, it does not keep anew.
        {kRememberKey,
         [](const CMainFrame& frame) {
             return Flag(IsChecked(frame, ID_OPTIONS_REMEMBERSETTINGS));
         },
         [](CMainFrame& frame, const QString& value) {
             frame.CheckMenuItem(ID_OPTIONS_REMEMBERSETTINGS, value == Flag(true));
             return value == Flag(true) || value == Flag(false);
         }},
    };
    return table;
}

KeptValues ReadKeptSettings(const CMainFrame& frame) {
    KeptValues values;
    for (const KeptSetting& row : KeptSettingsTable())
        values[QString::fromLatin1(row.key)] = row.read(frame);
    return values;
}

void ApplyKeptSettings(CMainFrame& frame, const KeptValues& values) {
    for (const KeptSetting& row : KeptSettingsTable()) {
        const auto it = values.find(QString::fromLatin1(row.key));
        if (it == values.end()) continue;
        if (!row.apply(frame, it->second))
            std::fprintf(stderr, "nullmate: the kept setting %s=\"%s\" is ignored: no such value\n",
                         row.key, qPrintable(it->second));
    }
    for (const auto& [key, value] : values) {
        bool known = false;
        for (const KeptSetting& row : KeptSettingsTable())
            known = known || key == QLatin1String(row.key);
        if (!known)
            std::fprintf(stderr, "nullmate: the kept setting %s is unknown; it is ignored\n",
                         qPrintable(key));
    }
}
