// ReadFramebuffer: glReadPixels with pack alignment 1, then the rows swapped in place so the top
// row comes first. Reads whatever framebuffer is bound for reading; binds none itself.
#include "platform/gl/GlReadback.h"

#include "platform/gl/GlApi.h"

#include <algorithm>

namespace platform::gl {

void ReadFramebuffer(int x, int y, int width, int height, int framebufferWidth, int framebufferHeight,
                     RgbaImage& out) {
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, framebufferWidth);
    const int top = std::min(y + height, framebufferHeight);
    if (right <= left || top <= bottom) {
        out.width = out.height = 0;
        out.pixels.clear();
        return;
    }
    out.width = right - left;
    out.height = top - bottom;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    for (int row = 0; row < out.height / 2; ++row) {
        std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes),
                         out.pixels.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowBytes),
                         out.pixels.begin() + static_cast<std::ptrdiff_t>((out.height - 1 - row) * rowBytes));
    }
}

}  // namespace platform::gl
