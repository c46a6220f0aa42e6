// The drawing of the board's input marks, over the classic frames.
#pragma once

#include <QImage>

#include "view/boardinput.h"
#include "view/boardorientation.h"
#include "view/boardtheme.h"
#include "view/pieceart.h"

/// Orange frames on the pieces that must capture, the keyboard cursor inside its square, and
/// the carried piece (`carriedCode`, 0 for none) centred on the pointer, in that order; the
/// squares where `turn` shows them.
void DrawInputMarks(QImage* buffer, const BoardInput& input, BoardOrientation turn,
                    SquareRef selected, int carriedCode, const PieceArt& art,
                    const BoardColours& colours, int s);
