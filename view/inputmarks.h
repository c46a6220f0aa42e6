// The drawing of the board's input marks, over the classic frames.
#pragma once

#include <QImage>

#include "view/boardinput.h"

/// Colours the classic picture uses for nothing else.
constexpr QRgb CaptureOrange = qRgb(255, 128, 0);
constexpr QRgb CursorCyan = qRgb(0, 255, 255);

/// The figure of `code` alone, without the square colour of its cell, stretched onto `target`.
void DrawFigure(QImage* buffer, QRect target, const QImage& sheet, int code);

/// Orange frames on the pieces that must capture, the keyboard cursor inside its square, and
/// the carried piece (`carriedCode`, 0 for none) centred on the pointer, in that order.
void DrawInputMarks(QImage* buffer, const BoardInput& input, SquareRef selected, int carriedCode,
                    const QImage& sheet, int s);
