// The one saved game: "game.sav" in the current directory, the 64 bytes of the board.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "engine/rules/board.h"
#include "platform/fileerror.h"

/// "game.sav" resolved against the current directory at the time of the call.
QString SavedGamePath();

/// Replaces "game.sav" with `board`, all 64 bytes or nothing: a failed save leaves the
/// previous file as it was. Returns the message for the user when it fails.
std::optional<QString> SaveGame(const Board& board);

/// Reads "game.sav" into `board`. A file that is missing, unreadable, not exactly 64 bytes,
/// or no playable position is refused with the message for the user, `board` untouched.
std::optional<QString> LoadGame(Board* board);

/// The check of a saved game's bytes: None and `board` filled, or EndOfFile (too short) or
/// BadFormat (too long, a byte that is no piece code, more than 16 pieces of a side) with
/// `board` untouched.
FileError DecodeSavedGame(const QByteArray& bytes, Board* board);
