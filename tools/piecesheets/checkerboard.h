#pragma once
// The program's icon: a 4 x 4 checkerboard, white square in the top-left corner.

#include "image.h"

/// A size x size image (size a multiple of 4) with palette {black, white}.
IndexedImage checkerboard(int size);
