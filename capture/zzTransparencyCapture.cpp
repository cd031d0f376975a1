// The two renders, the per-pixel recovery of colour and opacity, and the PNG file of a capture.
// Channels are 8 bits each way; recovered values are clamped to 0..1 before they are stored.
#include "capture/zzTransparencyCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "capture/CaptureFiles.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"

namespace tumbrix {
namespace {

using Capture = CameraImage::zzTransparencyCapture;

// The offset is the index of the pixel's red byte, and the caller must make sure that three more
// bytes follow it.
glm::vec4 PixelAt(const platform::PixelImage& image, std::size_t offset) {
    return glm::vec4(image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2],
                     image.rgba[offset + 3]) /
           255.0f;
}

// Clamping comes first because a value outside 0..255 would wrap in the byte. Rounding is to
// nearest, so 0.5 becomes 127.5 and is stored as 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The two readings differ by 1 - a, so subtracting that difference from 1 leaves a: 0.25 over
// black and 0.75 over white give 0.5.
float Capture::getAlpha(float pColorWhenZero, float pColorWhenOne) {
    return pColorWhenZero + 1.0f - pColorWhenOne;
}

glm::vec4 Capture::getColor(const glm::vec4& pColorWhenBlack, const glm::vec4& pColorWhenWhite) {
    const float alpha = getAlpha(pColorWhenBlack.r, pColorWhenWhite.r);
    // Nothing of the pixel shows: its colour cannot be known, and a transparent pixel needs none.
    if (!(alpha > 0.0f)) return glm::vec4(0.0f);
    // The reading over black is a*c, so dividing by a restores the colour: 0.25 at opacity 0.5
    // gives 0.5. Rounded readings can push the quotient above 1, which ToByte clamps.
    return glm::vec4(pColorWhenBlack.r / alpha, pColorWhenBlack.g / alpha, pColorWhenBlack.b / alpha, alpha);
}

// Reads whatever was drawn last, so capture calls it straight after each DrawCamera.
platform::PixelImage Capture::captureView(const platform::PixelRect& pRect) {
    return platform::Renderer::Current().ReadPixels(static_cast<int>(pRect.x), static_cast<int>(pRect.y),
                                                    static_cast<int>(pRect.width),
                                                    static_cast<int>(pRect.height));
}

platform::PixelImage Capture::capture(const platform::PixelRect& pRect) {
    if (lCamera == nullptr) {
        platform::Log("CameraImage", "no camera to capture");
        return {};
    }
    platform::Camera& camera = *lCamera;
    // The camera is changed in place below, so both settings are saved here first.
    const platform::CameraClearFlags clearFlags = camera.clearFlags;
    const glm::vec4 background = camera.backgroundColor;
    platform::Renderer& renderer = platform::Renderer::Current();
    // Collected once and drawn twice: the recovery holds only if the background is the sole
    // difference between the renders.
    const platform::RenderFrame frame = platform::CollectRenderFrame();

    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    renderer.DrawCamera(camera, frame);
    const platform::PixelImage overBlack = captureView(pRect);
    camera.backgroundColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    renderer.DrawCamera(camera, frame);
    platform::PixelImage overWhite = captureView(pRect);

    // Restored before the size check, so the early return for a failed read-back leaves the camera
    // as it was too.
    camera.backgroundColor = background;
    camera.clearFlags = clearFlags;

    // Equal sizes let one offset address the same pixel in both images.
    if (overWhite.width <= 0 || overWhite.height <= 0 || overBlack.width != overWhite.width ||
        overBlack.height != overWhite.height || overBlack.rgba.size() != overWhite.rgba.size()) {
        platform::Log("CameraImage", "the camera's view could not be read back");
        return {};
    }
    // Written as offset + 3 < size because size - 3 would wrap around for a buffer shorter than
    // three bytes.
    for (std::size_t offset = 0; offset + 3 < overWhite.rgba.size(); offset += 4) {
        const glm::vec4 b = PixelAt(overBlack, offset);
        // Transparent black over black: nothing was drawn there (outside the target); keep it.
        if (b.r * b.r + b.g * b.g + b.b * b.b + b.a * b.a < 9.9999994e-11f) continue;
        // Half-opaque pure red reads 128 over black and 255 over white: opacity 128/255, red 1,
        // stored as 255 and 128.
        const glm::vec4 c = getColor(b, PixelAt(overWhite, offset));
        overWhite.rgba[offset] = ToByte(c.r);
        overWhite.rgba[offset + 1] = ToByte(c.g);
        overWhite.rgba[offset + 2] = ToByte(c.b);
        overWhite.rgba[offset + 3] = ToByte(c.a);
    }
    return overWhite;
}

platform::PixelImage Capture::captureScreenshot() {
    const platform::ScreenRect screen = platform::GetScreenSize();
    return capture(platform::PixelRect{0.0f, 0.0f, screen.width, screen.height});
}

bool Capture::captureScreenshot(const std::string& pFileName) {
    // An empty image from a failed capture is passed on as well; the answer is WritePng's.
    const platform::PixelImage image = captureScreenshot();
    return CaptureFiles::WritePng(pFileName, image);
}

}  // namespace tumbrix
