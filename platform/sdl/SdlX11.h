// Whether an X11 window has no window manager to serve it: then a full-screen request goes
// nowhere (SDL takes the desktop's size while the window keeps its own), and SdlWindow covers the
// display by itself. False off X11 or when it cannot tell. Kept apart so Xlib's macros stay here.
#pragma once

struct SDL_Window;

namespace platform::sdl {

bool X11WithoutWindowManager(SDL_Window* window);

}  // namespace platform::sdl
