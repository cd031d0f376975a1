// Window and GL context creation: see SdlWindow.h.
// Asks for 3.3 core, forward compatible, with a depth buffer; logs one clear line when the
// window or the context cannot be had, so a player on a bad driver knows why nothing opened.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/runtime/Log.h"
#include "platform/sdl/DriverAllocationScope.h"
#include "platform/sdl/SdlX11.h"

namespace platform::sdl {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    DriverAllocationScope driver;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!window) {
        platform::Log("sdl", std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        platform::Log("sdl",
                      std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
                          " (the game needs OpenGL 3.3; check the graphics driver, or Mesa for software GL)");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        platform::Log("sdl", "the driver gave OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                 std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Vsync when the driver offers it; the frame loop paces itself otherwise.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);

    std::unique_ptr<SdlWindow> result(new SdlWindow(window, context));
    if (config.fullscreen && X11WithoutWindowManager(window)) {
        // The desktop-size request went nowhere: cover the display by hand instead.
        SDL_SetWindowFullscreen(window, 0);
        result->SetFullscreen(true);
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    result->glDescription_ = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
    return result;
}

SdlWindow::~SdlWindow() {
    DriverAllocationScope driver;
    fence_.Release();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

void SdlWindow::Size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

bool SdlWindow::Fullscreen() const {
    return coverFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
    // With no window manager, SDL's full screen takes the desktop's size while the X window keeps
    // its own: the frame would be drawn for a screen the window does not have. Without one the
    // window can simply be moved and sized over the display, which is what full screen is.
    if (coverFullscreen_ || (on && X11WithoutWindowManager(window_))) {
        if (on == coverFullscreen_) return;
        if (on) {
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
            SDL_Rect bounds{0, 0, 0, 0};
            if (SDL_GetDisplayBounds(DisplayIndex(), &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
                platform::Log("sdl", std::string("cannot switch full screen: ") + SDL_GetError());
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        coverFullscreen_ = on;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        platform::Log("sdl", std::string("cannot switch full screen: ") + SDL_GetError());
}

void SdlWindow::SetWindowed(int width, int height) {
    if (Fullscreen()) SetFullscreen(false);
    SDL_SetWindowSize(window_, width, height);
}

int SdlWindow::DisplayIndex() const {
    const int index = SDL_GetWindowDisplayIndex(window_);
    return index < 0 ? 0 : index;
}

void SdlWindow::WaitUntilDrawn() {
    DriverAllocationScope driver;
    glFinish();
}

void SdlWindow::Swap() {
    DriverAllocationScope driver;
    SDL_GL_SwapWindow(window_);
    fence_.FramePresented();
}

}  // namespace platform::sdl
