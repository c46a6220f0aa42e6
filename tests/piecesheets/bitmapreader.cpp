/*
 * Decodes uncompressed palette bitmaps from memory into index arrays from which a pixel's colour
 * can be looked up. decodeBmp and decodeIco check their container's header, find where each image
 * starts and leave the decoding to decodeDib. Every read in decodeDib goes through le, so a file
 * that ends early raises std::runtime_error.
 */
#include "bitmapreader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Builds a little-endian number from its last byte down: the bytes 90 01 (hex) give 0x01, then
// 0x0190, which is 400.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    if (at + size > b.size()) throw std::runtime_error("file too short");
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

} // namespace

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DecodedBitmap decodeDib(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t pixelOffset,
                        bool iconHeight) {
    if (le(b, at, 4) != 40 || le(b, at + 12, 2) != 1 || le(b, at + 16, 4) != 0)
        throw std::runtime_error("not an uncompressed BITMAPINFOHEADER bitmap");
    DecodedBitmap bmp;
    bmp.width = static_cast<int>(le(b, at + 4, 4));
    const int heightField = static_cast<int>(le(b, at + 8, 4));
    // An icon's header height also counts the mask rows, so a 32-pixel image states 64.
    bmp.height = iconHeight ? heightField / 2 : heightField;
    bmp.bitsPerPixel = static_cast<int>(le(b, at + 14, 2));
    if (bmp.bitsPerPixel != 4 && bmp.bitsPerPixel != 8)
        throw std::runtime_error("unexpected bit depth");
    std::uint32_t used = le(b, at + 32, 4);
    // Zero colours used means a full palette: 16 entries at 4 bits, 256 at 8.
    if (used == 0) used = 1u << bmp.bitsPerPixel;
    for (std::uint32_t i = 0; i < used; ++i) {
        const std::size_t e = at + 40 + 4 * i;
        // Palette entries are stored blue, green, red, then an unused byte.
        bmp.palette.push_back({static_cast<int>(le(b, e + 2, 1)), static_cast<int>(le(b, e + 1, 1)),
                               static_cast<int>(le(b, e, 1))});
    }
    if (pixelOffset == 0) pixelOffset = at + 40 + 4 * used;
    // Rows are padded to whole 4-byte units: 5 pixels of 4 bits are 20 bits, and (20 + 31) / 32 *
    // 4 gives 4 bytes.
    const std::size_t stride = (bmp.width * bmp.bitsPerPixel + 31) / 32 * 4;
    bmp.indices.assign(static_cast<std::size_t>(bmp.width) * bmp.height, 0);
    for (int y = 0; y < bmp.height; ++y) {
        // Rows are stored bottom first, so y = 0 reads the last one.
        const std::size_t row = pixelOffset + stride * (bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            const int byte = static_cast<int>(le(b, row + x * bmp.bitsPerPixel / 8, 1));
            // The high half of a byte is the left pixel: 0x3A gives 3 at even x and 10 at odd x.
            const int index = bmp.bitsPerPixel == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 15);
            bmp.indices[y * bmp.width + x] = index;
        }
    }
    return bmp;
}

DecodedBitmap decodeBmp(const std::vector<std::uint8_t>& b) {
    if (b.size() < 14 || b[0] != 'B' || b[1] != 'M' || le(b, 2, 4) != b.size())
        throw std::runtime_error("not a BMP file of its stated size");
    return decodeDib(b, 14, le(b, 10, 4), false);
}

std::vector<DecodedBitmap> decodeIco(const std::vector<std::uint8_t>& b) {
    if (le(b, 0, 2) != 0 || le(b, 2, 2) != 1) throw std::runtime_error("not an icon file");
    std::vector<DecodedBitmap> images;
    const std::uint32_t count = le(b, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = le(b, entry + 8, 4);
        const std::uint32_t offset = le(b, entry + 12, 4);
        if (offset + size > b.size())
            throw std::runtime_error("icon image past the end of the file");
        DecodedBitmap image = decodeDib(b, offset, 0, true);
        // The directory has one byte per dimension and writes 256 as 0, hence the remainder.
        if (static_cast<int>(b[entry]) != image.width % 256 ||
            static_cast<int>(b[entry + 1]) != image.height % 256)
            throw std::runtime_error("icon directory and image disagree on the size");
        images.push_back(std::move(image));
    }
    return images;
}
