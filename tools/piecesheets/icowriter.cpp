/*
 * Packs images into one icon file: a 6-byte header, a 16-byte directory entry for each image, then
 * the image bodies in the same order. The bodies are built first because the directory must give
 * their sizes and offsets.
 */
#include "icowriter.h"

#include "bmpwriter.h"

#include <stdexcept>

namespace {

Bytes iconImage(const IndexedImage& image) {
    const Bytes colours = packDibRows(image, 4);
    // The AND mask: one bit a pixel, rows padded to 4 bytes; zero keeps the pixel.
    const std::size_t maskBytes =
        static_cast<std::size_t>((image.width + 31) / 32 * 4) * image.height;
    // The height field covers colours and mask together, so it is doubled. A 32 x 32 image takes
    // 104 + 512 + 128 = 744 bytes.
    Bytes out = dibHeader(image, 4, image.height * 2,
                          static_cast<std::uint32_t>(colours.size() + maskBytes));
    out.insert(out.end(), colours.begin(), colours.end());
    out.insert(out.end(), maskBytes, 0);
    return out;
}

} // namespace

Bytes icoFile(const std::vector<IndexedImage>& images) {
    std::vector<Bytes> bodies;
    for (const IndexedImage& image : images) {
        if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256)
            throw std::invalid_argument("icon images are 1 to 256 pixels on a side");
        bodies.push_back(iconImage(image));
    }
    Bytes out;
    putLe16(out, 0);
    putLe16(out, 1); // icon, not cursor
    putLe16(out, static_cast<std::uint32_t>(images.size()));
    // With two images the first body starts at 6 + 32 = 38; if it takes 744 bytes, the second
    // starts at 782.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 is written as 0: the field is one byte.
        out.push_back(static_cast<std::uint8_t>(images[i].width & 0xFF));
        out.push_back(static_cast<std::uint8_t>(images[i].height & 0xFF));
        // The number of colours, then a reserved zero; colour planes and bits a pixel follow.
        out.push_back(16);
        out.push_back(0);
        putLe16(out, 1);
        putLe16(out, 4);
        putLe32(out, static_cast<std::uint32_t>(bodies[i].size()));
        putLe32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const Bytes& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}
