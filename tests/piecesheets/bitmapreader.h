#pragma once
// Reads back the bitmaps nullmate-sheets writes, independently of its writers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Colour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct DecodedBitmap {
    int width = 0;
    int height = 0; ///< the image's height (an icon's header field, doubled, is halved)
    int bitsPerPixel = 0;
    std::vector<Colour> palette;
    std::vector<int> indices; ///< top row first
    Colour at(int x, int y) const { return palette.at(indices.at(y * width + x)); }
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);

/// Decodes a BITMAPINFOHEADER, its palette and 4- or 8-bit rows starting at `offset`.
DecodedBitmap decodeDib(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                        std::size_t pixelOffset, bool iconHeight);
DecodedBitmap decodeBmp(const std::vector<std::uint8_t>& bytes);
/// The images of an .ico file in directory order.
std::vector<DecodedBitmap> decodeIco(const std::vector<std::uint8_t>& bytes);
