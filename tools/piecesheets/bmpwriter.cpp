/*
 * Builds Windows bitmap data in memory from an indexed image. packDibRows gives the pixel bytes
 * and dibHeader the header with its colour table; bmpFile puts a 14-byte file header before the
 * two. The icon writer uses the same two parts without that file header.
 */
#include "bmpwriter.h"

#include <stdexcept>

namespace {

// Rounds up to whole 32-bit units: 20 pixels of 4 bits are 80 bits, (80 + 31) / 32 = 3 units, 12
// bytes.
int rowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

} // namespace

Bytes packDibRows(const IndexedImage& image, int bitsPerPixel) {
    if (bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("only 4 or 8 bits a pixel");
    const int stride = rowBytes(image.width, bitsPerPixel);
    Bytes out;
    out.reserve(static_cast<std::size_t>(stride) * image.height);
    for (int y = image.height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            // At 4 bits an index must be below 16, or a right-hand pixel would spill into the left
            // one's half. Pixels 3 and 10 share the byte 0x3A.
            const std::uint8_t index = image.at(x, y);
            if (bitsPerPixel == 8)
                row[x] = index;
            else
                row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes dibHeader(const IndexedImage& image, int bitsPerPixel, int heightField,
                std::uint32_t imageBytes) {
    const std::size_t entries = std::size_t{1} << bitsPerPixel;
    if (image.palette.size() > entries)
        throw std::invalid_argument("palette too large for the bit depth");
    Bytes out;
    putLe32(out, 40);
    putLe32(out, static_cast<std::uint32_t>(image.width));
    // A positive height says that the rows run from the bottom up, as packDibRows lays them out.
    putLe32(out, static_cast<std::uint32_t>(heightField));
    putLe16(out, 1);
    putLe16(out, static_cast<std::uint32_t>(bitsPerPixel));
    putLe32(out, 0); // BI_RGB
    putLe32(out, imageBytes);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, static_cast<std::uint32_t>(entries));
    putLe32(out, 0);
    for (std::size_t i = 0; i < entries; ++i) {
        const Rgb c = i < image.palette.size() ? image.palette[i] : Rgb{};
        // The table stores blue first and a zero as the fourth byte.
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    return out;
}

Bytes bmpFile(const IndexedImage& image, int bitsPerPixel) {
    const Bytes rows = packDibRows(image, bitsPerPixel);
    const Bytes header =
        dibHeader(image, bitsPerPixel, image.height, static_cast<std::uint32_t>(rows.size()));
    // At 4 bits the header takes 40 + 16 * 4 = 104 bytes, so the pixels begin at 118.
    const std::uint32_t dataOffset = 14 + static_cast<std::uint32_t>(header.size());
    Bytes out{'B', 'M'};
    putLe32(out, dataOffset + static_cast<std::uint32_t>(rows.size()));
    putLe32(out, 0);
    putLe32(out, dataOffset);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}
