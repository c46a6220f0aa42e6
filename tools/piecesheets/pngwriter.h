#pragma once
// PNG files written without a compressor: the zlib stream holds stored deflate blocks only.

#include "bytes.h"
#include "image.h"

/// A PNG of the image as 8-bit palette indices (1 to 256 colours), no interlace, every row
/// with filter 0.
Bytes pngFile(const IndexedImage& image);

/// The CRC-32 that PNG chunks carry (polynomial 0xEDB88320).
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);
