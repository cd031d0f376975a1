// A hidden SDL window with an OpenGL 3.3 core context, for render tests, benchmarks and tools
// that draw without a player's window. The caller names the SDL video driver (tests pin
// "offscreen"); a driver other than the one asked for counts as failure, since SDL would
// otherwise fall back silently. The game's own window and context are made elsewhere.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/GlFrameFence.h"

struct SDL_Window;

namespace platform::sdl {

class GlOffscreenContext {
public:
    // Null (after one log line saying why) when SDL, the driver or the context is refused.
    static std::unique_ptr<GlOffscreenContext> Create(int width, int height,
                                                      const std::string& videoDriver = "offscreen");
    ~GlOffscreenContext();
    GlOffscreenContext(const GlOffscreenContext&) = delete;
    GlOffscreenContext& operator=(const GlOffscreenContext&) = delete;

    SDL_Window* Window() const { return window_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // "4.5 (Core Profile) Mesa ..." and "llvmpipe ...", for logs and reports.
    std::string Version() const;
    std::string RendererName() const;
    // Swaps and retires the frame before (see GlFrameFence).
    void Present();

private:
    GlOffscreenContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::GlFrameFence fence_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::sdl
