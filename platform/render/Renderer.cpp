// The frame gathered from the camera and renderer registries, the null renderer and the
// installer of the current renderer.
#include "platform/render/Renderer.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"

#include <string>

namespace platform {
namespace {
// Gathers what a frame shows from the camera and renderer registries, and holds the one
// process-wide pointer to the renderer in use. RendererScope swaps that pointer, and
// Renderer::Current() falls back to a null renderer while it is unset. The frame holds bare
// pointers, so it is good only while those cameras and renderers live.
Renderer*& Installed() {
    static Renderer* renderer = nullptr;
    return renderer;
}
}  // namespace

RenderFrame CollectRenderFrame() {
    RenderFrame frame;
    CollectRenderFrame(frame);
    return frame;
}

void CollectRenderFrame(RenderFrame& frame) {
    // Kept between calls so that its capacity is reused; the copy into the frame turns the
    // pointers into pointers to const.
    thread_local std::vector<Camera*> cameras;
    Camera::allCameras(cameras);
    frame.cameras.assign(cameras.begin(), cameras.end());
    frame.renderers.clear();
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (r->object().activeInHierarchy()) frame.renderers.push_back(r);
    }
}

Renderer& Renderer::Current() {
    static NullRenderer fallback;
    Renderer* installed = Installed();
    return installed ? *installed : fallback;
}

// Scopes nest: each remembers the renderer it replaced, so they must end in reverse order of
// creation.
RendererScope::RendererScope(Renderer& renderer) : previous_(Installed()) {
    Installed() = &renderer;
}
RendererScope::~RendererScope() {
    Installed() = previous_;
}

bool IsReadableRect(int width, int height) {
    constexpr int kMaxSide = 16384;
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide) return true;
    Log("Render", "refusing to read back a " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixel rectangle");
    return false;
}

void NullRenderer::DrawFrame(const RenderFrame& frame) {
    ++framesDrawn;
    camerasDrawn += static_cast<int>(frame.cameras.size());
    lastRendererCount = frame.renderers.size();
}

void NullRenderer::DrawCamera(const Camera&, const RenderFrame& frame) {
    ++camerasDrawn;
    lastRendererCount = frame.renderers.size();
}

PixelImage NullRenderer::ReadPixels(int, int, int width, int height) {
    PixelImage image;
    if (!IsReadableRect(width, height)) return image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the product is not computed in int; a 2 x 3 rectangle takes
    // 24 bytes.
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0u);
    return image;
}

}  // namespace platform
