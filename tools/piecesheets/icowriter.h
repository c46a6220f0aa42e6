#pragma once
// Windows .ico files of 16-colour images, every pixel opaque.

#include "bytes.h"
#include "image.h"

#include <vector>

/// An icon file holding the images in the given order (each at most 256 x 256, palette of at
/// most 16 colours), stored as 4-bit bitmaps with an all-opaque mask.
Bytes icoFile(const std::vector<IndexedImage>& images);
