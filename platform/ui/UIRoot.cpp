// UI root scaling: a fixed virtual height (taller on an upright screen with a minimum width), the
// width from the screen's aspect; the safe area and the finger size from the system facts.
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/system/SystemFacts.h"

namespace platform {
namespace {
// Where no backend says what the screen's density is.
constexpr float kFallbackDpi = 96.0f;

// Pixels a finger covers on this screen.
float FingerPixels() {
    float dpi = SystemFacts::IsInstalled() ? SystemFacts::Current().Dpi() : kFallbackDpi;
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) dpi = kFallbackDpi;
    return UIRoot::kFingerDp * dpi / 160.0f;
}
}  // namespace

float UIRoot::height() const {
    const ::platform::ScreenRect screen = GetScreenSize();
    const float aspect = screen.Aspect();
    float h = manualHeight;
    if (uprightWidth > 0.0f && aspect < 1.0f) h = std::max(h, uprightWidth / aspect);
    if (maxFinger > 0.0f && screen.height > 0.0f) {
        const float finger = FingerPixels() * h / screen.height;
        if (finger > maxFinger) h *= maxFinger / finger;
    }
    return h;
}

glm::vec2 UIRoot::size() const {
    const float h = height();
    return {h * GetScreenSize().Aspect(), h};
}

float UIRoot::unitsPerPixel() const {
    return height() / GetScreenSize().height;
}

bool UIRoot::IsUpright() const {
    const ::platform::ScreenRect screen = GetScreenSize();
    return screen.height > screen.width;
}

UIRect UIRoot::ScreenRect() const {
    const glm::vec2 half = size() * 0.5f;
    return {-half, half};
}

UIRect UIRoot::SafeRect() const {
    const UIRect whole = ScreenRect();
    if (!SystemFacts::IsInstalled()) return whole;
    const PixelRect safe = SystemFacts::Current().SafeArea();
    if (!(safe.width > 0.0f && safe.height > 0.0f) || !std::isfinite(safe.x) || !std::isfinite(safe.y) ||
        !std::isfinite(safe.width) || !std::isfinite(safe.height))
        return whole;
    UIRect r{ScreenToRoot({safe.x, safe.y}), ScreenToRoot({safe.x + safe.width, safe.y + safe.height})};
    r.min = glm::clamp(r.min, whole.min, whole.max);
    r.max = glm::clamp(r.max, whole.min, whole.max);
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return whole;
    return r;
}

float UIRoot::FingerSize() const {
    return FingerPixels() * unitsPerPixel();
}

glm::vec2 UIRoot::ScreenToRoot(const glm::vec2& pixel) const {
    const ::platform::ScreenRect screen = GetScreenSize();
    return (pixel - glm::vec2(screen.width, screen.height) * 0.5f) * unitsPerPixel();
}

glm::vec2 UIRoot::RootToScreen(const glm::vec2& point) const {
    const ::platform::ScreenRect screen = GetScreenSize();
    return point / unitsPerPixel() + glm::vec2(screen.width, screen.height) * 0.5f;
}

UIRoot* UIRoot::Of(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent()) {
        if (UIRoot* root = at->object().GetComponent<UIRoot>()) return root;
    }
    return nullptr;
}

}  // namespace platform
