// The plain engine lays out and makes moves with the engine's own board functions: they are the
// encoding, not the search that the reference is there to check.
#pragma once

#include "engine/rules/board.h"

namespace reference {

using ::ApplyMove;
using ::SetStartPosition;

} // namespace reference
