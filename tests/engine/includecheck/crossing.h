// Not compiled: the include check must name every line below but the last two.
#pragma once
#include "view/chessview.h"
#include <QWidget>
#include "../shell/mainframe.h"
#include <unistd.h>
#include "engine/board.h"
#include <vector>
