// CameraImage::zzTransparencyCapture: a camera's view with a transparent background, from two
// renders of the camera alone, over opaque black and over opaque white: a pixel of colour c and
// opacity a reads a*c over black and a*c + (1 - a) over white, which gives back a and c. Relies on
// Renderer::Current() for drawing one camera and reading pixels back (the null renderer in tests
// reads transparent black); "textures" are PixelImage values, rows from the bottom up.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "capture/CameraImage.h"
#include "platform/render/Renderer.h"
#include "platform/system/SystemFacts.h"

namespace platform {
class Camera;
}

namespace tumbrix {

class CameraImage::zzTransparencyCapture {
public:
    zzTransparencyCapture() = delete;

    // The camera that is captured; set by CameraImage when it is made, cleared when it goes.
    static inline platform::Camera* lCamera = nullptr;

    // The transparent capture of the rectangle (screen pixels, origin bottom-left; sizes are
    // truncated to whole pixels). The camera's clear mode and background are restored afterwards.
    // Empty, with a log line, when there is no camera or the rectangle cannot be read.
    static platform::PixelImage capture(const platform::PixelRect& pRect);
    // capture() of the whole screen.
    static platform::PixelImage captureScreenshot();
    // captureScreenshot() written as PNG to the plain file name pFileName in the captures' folder
    // (CaptureFiles). False, with a log line, when nothing was written.
    static bool captureScreenshot(const std::string& pFileName);
    // The pixels of the rectangle of the current render target, as they are.
    static platform::PixelImage captureView(const platform::PixelRect& pRect);

    // Colour and opacity from the same pixel over black and over white (channels 0..1). The
    // opacity comes from the red channel; an opacity of 0 (or below) gives (0, 0, 0, 0).
    static glm::vec4 getColor(const glm::vec4& pColorWhenBlack, const glm::vec4& pColorWhenWhite);
    // pColorWhenZero + 1 - pColorWhenOne.
    static float getAlpha(float pColorWhenZero, float pColorWhenOne);
};

}  // namespace tumbrix
