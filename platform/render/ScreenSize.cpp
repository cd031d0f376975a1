// Holder of the screen size shared by cameras and the UI root.
#include "platform/render/ScreenSize.h"

#include "platform/runtime/Log.h"

#include <cmath>
#include <string>

namespace platform {
namespace {
ScreenRect& Current() {
    static ScreenRect screen{1280.0f, 720.0f};
    return screen;
}
}  // namespace

ScreenRect GetScreenSize() {
    return Current();
}

void SetScreenSize(float width, float height) {
    if (!(width > 0.0f && height > 0.0f && std::isfinite(width) && std::isfinite(height))) {
        Log("Render", "ignoring screen size " + std::to_string(width) + " x " + std::to_string(height) +
                          "; keeping the previous size");
        return;
    }
    Current() = ScreenRect{width, height};
}

}  // namespace platform
