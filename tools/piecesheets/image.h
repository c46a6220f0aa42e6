#pragma once
// An image of palette indices: what every writer of this tool takes.

#include <cstdint>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels; ///< row by row from the top, one index a pixel

    IndexedImage() = default;
    IndexedImage(int w, int h, std::vector<Rgb> pal, std::uint8_t fill = 0)
        : width(w), height(h), palette(std::move(pal)),
          pixels(static_cast<std::size_t>(w) * h, fill) {}

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rgb colour(int x, int y) const { return palette[at(x, y)]; }
};
