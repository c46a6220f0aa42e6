#pragma once
// Windows BMP files (BITMAPINFOHEADER, uncompressed, palette) of 4 or 8 bits a pixel.

#include "bytes.h"
#include "image.h"

/// The rows of the image as a device-independent bitmap stores them: bottom row first, each
/// row padded to 4 bytes, bitsPerPixel 4 (high nibble = left pixel) or 8.
Bytes packDibRows(const IndexedImage& image, int bitsPerPixel);

/// The 40-byte BITMAPINFOHEADER followed by the palette, padded with black to 2^bitsPerPixel
/// entries. heightField is written as given (an icon's header doubles it for the mask).
Bytes dibHeader(const IndexedImage& image, int bitsPerPixel, int heightField,
                std::uint32_t imageBytes);

/// A complete .bmp file. Throws std::invalid_argument when the palette does not fit.
Bytes bmpFile(const IndexedImage& image, int bitsPerPixel);
