// The modern piece set: vector drawings, rendered at whatever size a square has.
#pragma once

#include <QImage>

/// The piece of `kind` (Pawn to King) for `side` (Side1 or Side2) rendered at `pixels` x
/// `pixels` on a transparent background, filling that square but for a thin margin. Kept for
/// the next call with the same piece and size. Null for any other kind or side.
QImage RenderModernPiece(int kind, int side, int pixels);
