/*
 * Colours each pixel of a square image by the parity of its board square.
 */
#include "checkerboard.h"

#include <stdexcept>

IndexedImage checkerboard(int size) {
    if (size <= 0 || size % 4 != 0)
        throw std::invalid_argument("the checkerboard needs a size that is a multiple of 4");
    IndexedImage image(size, size, {Rgb{0, 0, 0}, Rgb{255, 255, 255}});
    const int square = size / 4;
    // At size 16 a square is 4 pixels wide, so x = 5, y = 0 gives 1 + 0, odd, black.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) = ((x / square + y / square) % 2 == 0) ? 1 : 0;
    return image;
}
