// The player's window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), resizable, high-DPI aware, with a desktop full-screen toggle.
// Relies on SDL2's video subsystem being initialised by the caller (SdlBackend).
// Does not draw: the renderer draws into the context this window makes current.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/GlFrameFence.h"

struct SDL_Window;

namespace platform::sdl {

struct WindowConfig {
    std::string title = "Tumbrix";
    int width = 1280, height = 720;  // in window coordinates
    bool fullscreen = false;
    bool visible = true;
};

class SdlWindow {
public:
    // Makes the window and its GL context, or logs one line saying what failed and returns null.
    static std::unique_ptr<SdlWindow> Create(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    void Size(int& width, int& height) const;          // window coordinates
    void DrawableSize(int& width, int& height) const;  // pixels
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
    // Leaves full screen and sets the window's size in window coordinates.
    void SetWindowed(int width, int height);
    int DisplayIndex() const;
    // Presents the frame and retires the one before it (see GlFrameFence).
    void Swap();
    // Waits until the driver has finished every command given so far (start-up timing only).
    void WaitUntilDrawn();

    // What the driver gave us, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
    const std::string& GlDescription() const { return glDescription_; }

private:
    SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    // Full screen made by hand where no window manager would do it: borderless, over the display.
    bool coverFullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
    gl::GlFrameFence fence_;
    std::string glDescription_;
};

}  // namespace platform::sdl
