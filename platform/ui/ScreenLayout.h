// ScreenLayout: lays a scene's UI out again whenever the screen it draws to changes (size,
// upright or sideways, safe area, density): its `layout` runs at scene start, once more in the
// first Update (after every other start step of the scene, which may have moved things), and
// then in every Update that finds the screen changed, before the anchors under the same root follow
// (put it on the UI root object, which is created before its children). The scene builder gives
// it the function; the component knows no layout of its own. Relies on UIRoot.
#pragma once

#include <functional>

#include "platform/runtime/Component.h"
#include "platform/ui/UIRoot.h"

namespace platform {

// What a layout is chosen from: the root's size, its safe area and the finger size.
struct ScreenShape {
    glm::vec2 size{0.0f};
    UIRect safe;
    float finger = 0.0f;
    bool upright = false;
    bool operator==(const ScreenShape&) const = default;
};

class ScreenLayout : public Component {
public:
    std::function<void(const ScreenShape&)> layout;

    // The shape of the screen now, as the nearest UI root at or above this object sees it.
    ScreenShape Shape() const;
    // Runs the layout now for the present shape.
    void Relayout();
    int layouts() const { return layouts_; }  // how many times the layout has run

    void Start() override { Relayout(); }
    void Update() override;

private:
    ScreenShape last_;
    int layouts_ = 0;
    bool updated_ = false;
};

}  // namespace platform
