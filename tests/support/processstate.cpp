/*
 * Calls each module's own reset in turn and ends by clearing the kept settings' store pointer,
 * which has no reset function here.
 */
#include "tests/support/processstate.h"

#include "engine/classic/search.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "platform/settingsstore.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

void ResetProcessState() {
    ResetEngineState();
    ResetGameState();
    ResetMoveHistory();
    ResetDisplaySettings();
    ResetPlatformSeams();
    SetKeptSettingsStore(nullptr);
}
