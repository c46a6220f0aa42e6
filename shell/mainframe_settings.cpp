// The frame's kept settings, its Animate moves and its Use all cores: the values of the table in
// shell/keptsettings restored at start when an earlier run kept them, and written whenever one
// changes.
#include "platform/settingsstore.h"
#include "shell/commandids.h"
#include "shell/keptsettings.h"
#include "shell/mainframe.h"
#include "view/chessview.h"

// Nothing but the one key is read unless it says the settings were kept: a first start is
// the classic one, whatever else the file holds.
void CMainFrame::RestoreKeptSettings() {
    const SettingsStore& store = KeptSettingsStore();
    if (store.Read(QString::fromLatin1(kRememberKey)) != QStringLiteral("true")) return;
    const std::optional<KeptValues> values = store.ReadAll();
    if (!values) return;
    restoring_ = true;
    ApplyKeptSettings(*this, *values);
    restoring_ = false;
    remembering_ = true;
    CheckMenuItem(ID_OPTIONS_REMEMBERSETTINGS, true);
    kept_ = *values;
}

void CMainFrame::KeepSettingsIfRemembered() {
    if (!remembering_ || restoring_) return;
    const KeptValues now = ReadKeptSettings(*this);
    if (now == kept_) return;
    KeptSettingsStore().WriteAll(now);
    kept_ = now;
}

void CMainFrame::OnOptionsAnimateMoves() {
    const bool on = !view_->AnimatesMoves();
    view_->SetAnimateMoves(on);
    CheckMenuItem(ID_OPTIONS_ANIMATEMOVES, on);
}

void CMainFrame::OnOptionsUseAllCores() {
    const bool on = !view_->ExpertUsesAllCores();
    view_->SetExpertUsesAllCores(on);
    CheckMenuItem(ID_OPTIONS_USEALLCORES, on);
}

void CMainFrame::OnOptionsRememberSettings() {
    remembering_ = !remembering_;
    CheckMenuItem(ID_OPTIONS_REMEMBERSETTINGS, remembering_);
    kept_.clear();
    if (remembering_)
        KeepSettingsIfRemembered();
    else
        KeptSettingsStore().Forget();
}
