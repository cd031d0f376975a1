// RgbaImage: 8-bit RGBA pixels, rows from the top of the picture down (PNG order).
// Plain value type shared by read-back, PNG encode/decode and the sprite atlas; it holds no GL
// object and does no colour-space conversion.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba8 fill = {});

    bool Empty() const { return width <= 0 || height <= 0; }
    // (x, y) with y = 0 the top row. Callers keep x, y inside the image.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 colour);
};

// The picture with its rows in the opposite order (GL's first row is the bottom one).
RgbaImage FlippedRows(const RgbaImage& image);
// The smaller levels of a mip chain, each half the one before (rounded down, at least 1), down
// to 1x1; each pixel is the mean of the up to four pixels it covers.
std::vector<RgbaImage> MipLevels(const RgbaImage& image);

}  // namespace platform
