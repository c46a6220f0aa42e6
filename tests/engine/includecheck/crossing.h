// Not compiled: the include check must name every include here but engine/rules/board.h and <vector>.
#pragma once
#include "../shell/mainframe.h"
#include "engine/rules/board.h"
#include "view/chessview.h"
#include <QWidget>
#include <unistd.h>
#include <vector>
