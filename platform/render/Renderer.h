// Renderer: what a drawing backend implements: draw one frame of the enabled cameras and mesh
// renderers, draw a single camera on request (captures), and read pixels back. A null
// implementation stands beside it for tests and --headless. Renderer::Current() is the one in
// use, installed by the backend with RendererScope. No drawing happens in this folder; the UI
// is drawn by the backend from the UI layer's own draw list, after the cameras.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class MeshRenderer;

// What one frame shows, gathered from the registries at the render step.
struct RenderFrame {
    std::vector<const Camera*> cameras;          // by increasing depth
    std::vector<const MeshRenderer*> renderers;  // enabled ones on active objects, enabling order
};
RenderFrame CollectRenderFrame();
// The same into `frame`, reusing its storage: what a backend calls every frame.
void CollectRenderFrame(RenderFrame& frame);

// RGBA, 8 bits per channel, rows from the bottom of the rectangle up (the screen's pixel
// origin is its bottom-left corner, as for screen points).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    // Draws only `camera` (its clear mode and background included) into the current target.
    virtual void DrawCamera(const Camera& camera, const RenderFrame& frame) = 0;
    // The pixels of the rectangle of the current target. A rectangle that is empty, negative or
    // larger than 16384 on a side is refused with a log line: an empty image.
    virtual PixelImage ReadPixels(int x, int y, int width, int height) = 0;

    // The renderer in use; a NullRenderer when no backend has installed one.
    static Renderer& Current();
};

// Draws nothing, counts what it was asked, reads back transparent black of the asked size.
class NullRenderer : public Renderer {
public:
    void DrawFrame(const RenderFrame& frame) override;
    void DrawCamera(const Camera& camera, const RenderFrame& frame) override;
    PixelImage ReadPixels(int x, int y, int width, int height) override;

    int framesDrawn = 0;
    int camerasDrawn = 0;
    std::size_t lastRendererCount = 0;
};

// Installs a renderer as Renderer::Current() for the scope's lifetime.
class RendererScope {
public:
    explicit RendererScope(Renderer& renderer);
    ~RendererScope();
    RendererScope(const RendererScope&) = delete;
    RendererScope& operator=(const RendererScope&) = delete;

private:
    Renderer* previous_;
};

// Shared check of ReadPixels rectangles for every implementation.
bool IsReadableRect(int width, int height);

}  // namespace platform
