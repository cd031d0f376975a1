// Reads pixels of the current read framebuffer into an RgbaImage (rows from the top, as in a
// PNG). The rectangle is in framebuffer pixels with GL's bottom-left origin and is clipped to
// `framebufferWidth` x `framebufferHeight`; an empty or fully outside rectangle gives an empty
// image. It does not render; call it after the frame or camera was drawn.
#pragma once

#include "platform/image/Image.h"

namespace platform::gl {

// Reuses `out`'s storage, so reading the same size every frame allocates nothing.
void ReadFramebuffer(int x, int y, int width, int height, int framebufferWidth, int framebufferHeight,
                     RgbaImage& out);

}  // namespace platform::gl
