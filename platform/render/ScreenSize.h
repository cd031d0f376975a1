// The size of the screen that cameras and the UI draw to, in pixels. Whoever owns the screen (the
// backend, or a test) sets it; cameras take their aspect from it and the UI root its scaling.
// Process-wide, like the screen itself. Relies on nothing else; reads no window.
#pragma once

#include "platform/render/CameraMath.h"

namespace platform {

// The current size; 1280 x 720 until someone sets it.
ScreenRect GetScreenSize();
// A width or height that is not a positive, finite number logs one line and keeps the old size.
void SetScreenSize(float width, float height);

}  // namespace platform
