// Every move of a game record in SAN, whichever rules it was played under: the classic game's
// with SanMove, an online game's with VariantSanMove. One call for a move list.
#pragma once

#include <string>
#include <vector>

#include "engine/notation/gamerecord.h"

/// The SAN of each of the record's moves, in order.
std::vector<std::string> RecordSan(const GameRecord& game);
