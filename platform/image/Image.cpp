// RgbaImage storage; the size is clamped at zero so a bad request gives an empty image.
// Pixel access does no bounds check: callers keep inside the image.
#include "platform/image/Image.h"

#include <algorithm>
#include <cstddef>

namespace platform {

// The vector's size uses the clamped members, not the parameters, which works because width and
// height are declared before pixels. A 3x2 image gets 24 bytes; (-5, 10) becomes 0x10 with no
// pixels, and Empty() holds.
RgbaImage::RgbaImage(int w, int h, Rgba8 fill)
    : width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Rgba8 RgbaImage::At(int x, int y) const {
    // Row-major offset, four bytes a pixel: with width 4, (1, 2) is pixel 9 and starts at byte 36.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, Rgba8 c) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

RgbaImage FlippedRows(const RgbaImage& image) {
    RgbaImage out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(image.pixels.size());
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int row = 0; row < image.height; ++row) {
        std::copy_n(image.pixels.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes,
                    out.pixels.data() + static_cast<std::size_t>(image.height - 1 - row) * rowBytes);
    }
    return out;
}

// The input is not among the levels, so an empty or 1x1 image gives an empty list. A 5x3 image
// gives 2x1, then 1x1.
std::vector<RgbaImage> MipLevels(const RgbaImage& image) {
    std::vector<RgbaImage> levels;
    const RgbaImage* source = &image;
    while (!source->Empty() && (source->width > 1 || source->height > 1)) {
        const int w = std::max(1, source->width / 2), h = std::max(1, source->height / 2);
        RgbaImage level;
        level.width = w;
        level.height = h;
        level.pixels.resize(static_cast<std::size_t>(w) * h * 4);
        // A side that is already 1 is not halved, so it is sampled once; a step of 2 would read
        // past the image. A 1x4 image averages two pixels for each new one.
        const int xs = source->width > 1 ? 2 : 1, ys = source->height > 1 ? 2 : 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < ys; ++dy)
                        for (int dx = 0; dx < xs; ++dx)
                            sum += source->pixels[((static_cast<std::size_t>(y) * ys + dy) * source->width +
                                                   static_cast<std::size_t>(x) * xs + dx) *
                                                      4 +
                                                  c];
                    const int n = xs * ys;
                    // Adding n / 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and (42 + 2) /
                    // 4 is 11 where plain division gives 10.
                    level.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + n / 2) / n);
                }
            }
        }
        levels.push_back(std::move(level));
        // push_back may move the levels and leave the old pointer dangling, so it is taken anew
        // after each push.
        source = &levels.back();
    }
    return levels;
}

}  // namespace platform
