// GlOffscreenContext: SDL video init with the named driver, a hidden GL window, 3.3 core context
// with 8-bit RGBA and a 24-bit depth buffer, vsync off so benchmarks are not paced.
#include "platform/sdl/render/GlOffscreenContext.h"

#include <SDL.h>
#include "platform/gl/GlApi.h"

#include "platform/gl/RenderLog.h"

namespace platform::sdl {
using gl::RenderLog;

// Opens a hidden GL window step by step and hands it over only if every step succeeded. The object
// exists from the moment the video subsystem is up, so each later failure just returns null and
// the destructor undoes what was reached. Present then ends each frame by swapping and informing
// the fence.
std::unique_ptr<GlOffscreenContext> GlOffscreenContext::Create(int width, int height,
                                                               const std::string& videoDriver) {
    // Override priority lets the caller's choice win over the SDL_VIDEODRIVER environment
    // variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        RenderLog("gl: SDL video driver '%s' refused: %s", videoDriver.c_str(), SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GlOffscreenContext> self(new GlOffscreenContext());
    const char* current = SDL_GetCurrentVideoDriver();
    // If video was already initialised elsewhere, SDL only counts another user and keeps the
    // running driver, so the name has to be checked.
    if (!current || videoDriver != current) {
        RenderLog("gl: asked for SDL video driver '%s' but got '%s'", videoDriver.c_str(),
                  current ? current : "none");
        return nullptr;  // the destructor closes the subsystem
    }
    // These attributes must be set before the window is created, because SDL chooses its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    self->window_ = SDL_CreateWindow("tumbrix-offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!self->window_) {
        RenderLog("gl: cannot create a %dx%d GL window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (!self->context_) {
        RenderLog("gl: OpenGL 3.3 core context refused: %s", SDL_GetError());
        return nullptr;  // the destructor closes the window and the subsystem
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(0);
    self->width_ = width;
    self->height_ = height;
    return self;
}

GlOffscreenContext::~GlOffscreenContext() {
    // Released by hand because fence_'s own destructor runs after this body, when the context is
    // gone. Context, window and subsystem then go in reverse order of creation.
    if (context_) fence_.Release();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GlOffscreenContext::Version() const {
    // glGetString returns null on error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "";
}

std::string GlOffscreenContext::RendererName() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

void GlOffscreenContext::Present() {
    SDL_GL_SwapWindow(window_);
    fence_.FramePresented();
}

}  // namespace platform::sdl
