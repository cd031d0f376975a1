// UIRoot: the top of a 2D UI tree and its pixel space. UI units are virtual pixels: the root is
// `manualHeight` units high (640 by default, the height the menus are laid out for on a
// 960 x 640 design) and as wide as the screen's aspect makes it, so everything scales with the
// screen height. On a screen held upright the root is also at least `uprightWidth` units wide
// (it grows taller instead), so an upright phone gets a narrow, tall space rather than a tiny
// one. The origin is the screen's centre, x right, y up; widgets are placed by their objects'
// positions in the root object's local space. Relies on the shared screen size and, when a
// backend installed them, the system facts (safe area, dots per inch).
#pragma once

#include "platform/runtime/Component.h"

#include <glm/glm.hpp>

namespace platform {

class Transform;

// A rectangle of the root's UI space by its corners.
struct UIRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Holds(const UIRect& inner, float tolerance = 0.0f) const {
        return inner.min.x >= min.x - tolerance && inner.min.y >= min.y - tolerance &&
               inner.max.x <= max.x + tolerance && inner.max.y <= max.y + tolerance;
    }
    bool Overlaps(const UIRect& other, float tolerance = 0.0f) const {
        return min.x < other.max.x - tolerance && other.min.x < max.x - tolerance &&
               min.y < other.max.y - tolerance && other.min.y < max.y - tolerance;
    }
    bool operator==(const UIRect&) const = default;
};

class UIRoot : public Component {
public:
    // The density-independent pixels a finger needs in each direction (about 9 mm).
    static constexpr float kFingerDp = 48.0f;

    float manualHeight = 640.0f;  // UI units from the bottom edge of the screen to the top
    float uprightWidth = 0.0f;    // 0: no minimum width (the root is always manualHeight high)
    float maxFinger = 0.0f;       // 0: the finger may take any number of units

    glm::vec2 size() const;  // (height * aspect, height)
    // manualHeight, more on an upright screen (uprightWidth), less where fingers are large.
    float height() const;
    float unitsPerPixel() const;  // height() / screen height
    // Whether the screen is taller than wide: the scenes lay themselves out upright.
    bool IsUpright() const;
    // The part of the screen free of notches, camera holes and home indicators, in root units;
    // the whole screen where no backend says otherwise or the system's rectangle is not usable.
    UIRect SafeRect() const;
    // The whole screen in root units.
    UIRect ScreenRect() const;
    // The side of a control a finger can hit, in root units: 48 dp at the screen's dots per inch
    // (a dp is 1/160 inch).
    float FingerSize() const;
    // Screen pixel (origin bottom-left) <-> point in the root's UI space (origin centre).
    glm::vec2 ScreenToRoot(const glm::vec2& pixel) const;
    glm::vec2 RootToScreen(const glm::vec2& point) const;

    // The nearest root at or above `t`; nullptr when the object is not under a UI root.
    static UIRoot* Of(const Transform& t);
};

}  // namespace platform
