/*
 * Turns the window's options into named text values and back, so that they can be kept and
 * restored. One table holds a row per setting: a key, a function that reads the value from the
 * window, and one that applies a value and returns false when it is unusable. Reading and applying
 * both walk that table, so its row order is also the order of restoring. For most rows the menu's
 * check marks are the state, and a change goes through the frame's OnCommand, as a menu choice
 * would.
 */
#include "shell/keptsettings.h"

#include <QAction>

#include <cstdio>
#include <utility>

#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "view/chessview.h"
#include "view/displaysettings.h"

namespace {

// An id without a menu item counts as unchecked.
bool IsChecked(const CMainFrame& frame, int id) {
    const QAction* item = frame.FindMenuItem(id);
    return item && item->isChecked();
}

// One of a group of menu items: kept as the name of the item checked, applied by choosing it.
KeptSetting Choice(const char* key, std::vector<std::pair<QString, int>> items) {
    // Both functions hold their own copy of the list, because they live on in the table after this
    // call has returned.
    return {key,
            [items](const CMainFrame& frame) {
                for (const auto& [name, id] : items)
                    if (IsChecked(frame, id)) return name;
                // With no item of the group checked the value is empty; no name matches that when
                // it is applied, so it is refused then.
                return QString();
            },
            [items](CMainFrame& frame, const QString& value) {
                for (const auto& [name, id] : items) {
                    if (name != value) continue;
                    // An item already checked is left alone, so its command does not run a second
                    // time for nothing.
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
                // Only the exact spellings count: "True" or "1" is refused and the item stays as
                // it is.
                if (value != Flag(true) && value != Flag(false)) return false;
                // The command flips the item, so it may run only when the two differ; choosing an
                // item that is already right would turn it wrong.
                if ((value == Flag(true)) != IsChecked(frame, id)) frame.OnCommand(id);
                return true;
            }};
}

// The control of the next games: "none", or seconds "+" increment seconds as in PGN.
KeptSetting TimeControlSetting() {
    return {"timeControl",
            [](const CMainFrame& frame) {
                const TimeControl& control = frame.GetActiveView()->NextTimeControl();
                if (control.IsNone()) return QStringLiteral("none");
                return QString::fromStdString(TimeControlTag(control));
            },
            [](CMainFrame& frame, const QString& value) {
                // Stays default-constructed for "none", and is handed to the view like that.
                TimeControl control;
                if (value != QLatin1String("none")) {
                    const QStringList parts = value.split(QLatin1Char('+'));
                    bool baseOk = false, incrementOk = false;
                    // Without exactly two parts both flags stay false, so "300" or "300+5+1" is
                    // refused by the test below.
                    const int base = parts.size() == 2 ? parts[0].toInt(&baseOk) : 0;
                    const int increment = parts.size() == 2 ? parts[1].toInt(&incrementOk) : 0;
                    // The dialog's own range: up to 180 minutes and 60 seconds a move.
                    if (!baseOk || !incrementOk || base < 1 || base > 180 * 60 || increment < 0 ||
                        increment > 60)
                        return false;
                    // Seconds become milliseconds: "300+5" gives 300000 and 5000.
                    control = {base * 1000LL, increment * 1000LL};
                }
                frame.GetActiveView()->SetTimeControl(control);
                return true;
            }};
}

// The window's place and size, kept only while the board takes any size (the classic sizes
// fix the window): "x,y,width,height".
KeptSetting WindowSetting() {
    return {"window",
            [](const CMainFrame& frame) {
                if (!IsAnySize()) return QString();
                // geometry() leaves out the window's frame, as setGeometry() does when the value
                // is applied; mixing in frameGeometry() would shift the window at each restore.
                const QRect r = frame.geometry();
                return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(
                    r.height());
            },
            [](CMainFrame& frame, const QString& value) {
                if (value.isEmpty()) return true; // a classic size: nothing to place
                const QStringList parts = value.split(QLatin1Char(','));
                if (parts.size() != 4) return false;
                int numbers[4];
                for (int i = 0; i < 4; ++i) {
                    bool ok = false;
                    numbers[i] = parts[i].toInt(&ok);
                    // Negative places are allowed, since a screen left of or above the main one
                    // has them; the bound only keeps out absurd numbers.
                    if (!ok || numbers[i] < -100000 || numbers[i] > 100000) return false;
                }
                // Each side must have room for eight squares of the smallest size, which also
                // refuses zero and negative sizes. It is tested before the board size is asked
                // for, so a bad value is reported in a classic size too.
                if (numbers[2] < 8 * MinSquareSize || numbers[3] < 8 * MinSquareSize) return false;
                // Counts as applied, so that a sound value which merely has no use now is not
                // reported as wrong.
                if (!IsAnySize()) return true; // the size was not kept as any size
                frame.setGeometry(numbers[0], numbers[1], numbers[2], numbers[3]);
                return true;
            }};
}

} // namespace

// Built on the first call and shared from then on. The keys and value names are what kept settings
// are matched by: after renaming one here, values kept under the old name are ignored with a
// message.
const std::vector<KeptSetting>& KeptSettingsTable() {
    static const std::vector<KeptSetting> table = {
        Choice("boardSize", {{QStringLiteral("small"), ID_OPTIONS_SMALLBOARD},
                             {QStringLiteral("medium"), ID_OPTIONS_MEDIUMBOARD},
                             {QStringLiteral("large"), ID_OPTIONS_LARGEBOARD},
                             {QStringLiteral("any"), ID_OPTIONS_ANYSIZE}}),
        Choice("pieceSet", {{QStringLiteral("standard"), ID_OPTIONS_STANDARDSET},
                            {QStringLiteral("extra"), ID_OPTIONS_EXTRASET},
                            {QStringLiteral("modern"), ID_OPTIONS_MODERNSET}}),
        Choice("boardColours", {{QStringLiteral("grey"), ID_COLOURS_GREY},
                                {QStringLiteral("green"), ID_COLOURS_GREEN},
                                {QStringLiteral("brown"), ID_COLOURS_BROWN},
                                {QStringLiteral("blue"), ID_COLOURS_BLUE}}),
        Toggle("flipBoard", ID_OPTIONS_FLIPBOARD),
        Choice("level", {{QStringLiteral("easy"), ID_LEVEL_EASY},
                         {QStringLiteral("medium"), ID_LEVEL_MEDIUM},
                         {QStringLiteral("hard"), ID_LEVEL_HARD},
                         {QStringLiteral("expert"), ID_LEVEL_EXPERT}}),
        Choice("rules", {{QStringLiteral("kingMustDie"), ID_RULES_KINGMUSTDIE},
                         {QStringLiteral("allMustDie"), ID_RULES_ALLMUSTDIE},
                         {QStringLiteral("antichess"), ID_RULES_ANTICHESS},
                         {QStringLiteral("giveaway"), ID_RULES_GIVEAWAY},
                         {QStringLiteral("suicide"), ID_RULES_SUICIDE}}),
        Toggle("moveList", ID_OPTIONS_MOVELIST),
        Toggle("animateMoves", ID_OPTIONS_ANIMATEMOVES),
        Toggle("useAllCores", ID_OPTIONS_USEALLCORES),
        TimeControlSetting(),
        // After the board size, which says whether it applies, and after everything that
        // fits the window to the board (the move list, the clocks).
        WindowSetting(),
        // Restored only as its check mark: the window restores, it does not keep anew.
        {kRememberKey,
         [](const CMainFrame& frame) {
             return Flag(IsChecked(frame, ID_OPTIONS_REMEMBERSETTINGS));
         },
         [](CMainFrame& frame, const QString& value) {
             // Sets the mark directly instead of through OnCommand, so the item's command does not
             // run during a restore. Any value but "true" clears the mark, including one that is
             // then refused.
             frame.CheckMenuItem(ID_OPTIONS_REMEMBERSETTINGS, value == Flag(true));
             return value == Flag(true) || value == Flag(false);
         }},
    };
    return table;
}

// Every row gets an entry, even when its value is empty, as the window's place is in a classic
// size.
KeptValues ReadKeptSettings(const CMainFrame& frame) {
    KeptValues values;
    for (const KeptSetting& row : KeptSettingsTable())
        values[QString::fromLatin1(row.key)] = row.read(frame);
    return values;
}

void ApplyKeptSettings(CMainFrame& frame, const KeptValues& values) {
    // Walks the table and not the values, because later rows depend on what earlier ones have
    // already set in the window.
    for (const KeptSetting& row : KeptSettingsTable()) {
        const auto it = values.find(QString::fromLatin1(row.key));
        // A setting that was not kept leaves the window's present state alone.
        if (it == values.end()) continue;
        // A refused value is only reported; the remaining rows are still applied.
        if (!row.apply(frame, it->second))
            std::fprintf(stderr, "nullmate: the kept setting %s=\"%s\" is ignored: no such value\n",
                         row.key, qPrintable(it->second));
    }
    // A second pass in the other direction finds keys that no row has, such as a misspelt one,
    // which the loop above never looks at. It changes nothing in the window.
    for (const auto& [key, value] : values) {
        bool known = false;
        for (const KeptSetting& row : KeptSettingsTable())
            known = known || key == QLatin1String(row.key);
        if (!known)
            std::fprintf(stderr, "nullmate: the kept setting %s is unknown; it is ignored\n",
                         qPrintable(key));
    }
}
