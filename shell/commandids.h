// The program's command ids: the framework's standard ones and our own, numbered from 32771.
#pragma once

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE_AS = 57604,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,

    ID_GAME_COMPUTERSTARTS = 32771,
    ID_GAME_AUTOPLAY = 32772,
    ID_GAME_SAVE = 32774,
    ID_GAME_LOAD = 32775,
    ID_LEVEL_MEDIUM = 32776,
    ID_LEVEL_EASY = 32777,
    ID_LEVEL_HARD = 32778,
    ID_GAME_STOP = 32779,
    ID_GAME_HINT = 32780,
    ID_RULES_KINGMUSTDIE = 32781,
    ID_RULES_ALLMUSTDIE = 32782,
    ID_OPTIONS_SMALLBOARD = 32783,
    ID_OPTIONS_MEDIUMBOARD = 32784,
    ID_OPTIONS_LARGEBOARD = 32785,
    ID_OPTIONS_STANDARDSET = 32786,
    ID_OPTIONS_EXTRASET = 32787,
    ID_EDIT_COPYPOSITION = 32790,
    ID_OPTIONS_MOVELIST = 32791,
    ID_LEVEL_EXPERT = 32788,

    // Either colour and a turned board.
    ID_GAME_NEWASBLACK = 32900,
    ID_OPTIONS_FLIPBOARD = 32901,

    // Clocks.
    ID_GAME_TIMECONTROL = 32930,

    // Any size, modern pieces and board colours.
    ID_OPTIONS_ANYSIZE = 32910,
    ID_OPTIONS_MODERNSET = 32911,
    ID_OPTIONS_BOARDCOLOURS = 32912, ///< the submenu of the themes
    ID_COLOURS_GREY = 32913,
    ID_COLOURS_GREEN = 32914,
    ID_COLOURS_BROWN = 32915,
    ID_COLOURS_BLUE = 32916,

    // Moves that glide, and settings that can be kept.
    ID_OPTIONS_ANIMATEMOVES = 32940,
    ID_OPTIONS_REMEMBERSETTINGS = 32941,

    // Stepping through the game.
    ID_STEP_BACK = 32950,
    ID_STEP_FORWARD = 32951,
    ID_STEP_START = 32952,
    ID_STEP_CURRENT = 32953,

    // The live analysis.
    ID_OPTIONS_ENGINEANALYSIS = 32960,

    // Review game.
    ID_GAME_REVIEW = 32970,

    // The online games' rules.
    ID_RULES_ANTICHESS = 32980,
    ID_RULES_GIVEAWAY = 32981,
    ID_RULES_SUICIDE = 32982,

    // The Expert's threads.
    ID_OPTIONS_USEALLCORES = 32990,

    // The endgame tables.
    ID_OPTIONS_ENDGAMETABLES = 33000,
};
