// The move history lives with the game session; the view and its tests still find it here.
#pragma once

#include "session/movehistory.h"
