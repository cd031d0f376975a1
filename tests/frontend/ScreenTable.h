// The screens every layout is checked on: phones upright and sideways with their notches, camera
// holes and home bars, tablets both ways, desktop windows from 16:10 to 21:9; and the checks a
// player's eye makes on each: every control and every text inside the safe area, no two controls
// on top of each other, every control big enough for a finger. Header-only, shared by the
// headless layout tests and the render tests (which add the text's ink inside its card).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace tumbrix::layout_test {

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenCase {
    int width, height;
    float dpi;  // phones and tablets in density-independent pixels: 160
    Insets insets;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    // The safe area as the system reports it: origin bottom-left.
    platform::PixelRect safeArea() const {
        return {insets.left, insets.bottom, float(width) - insets.left - insets.right,
                float(height) - insets.top - insets.bottom};
    }
    bool upright() const { return height > width; }
};

// Upright phones lose a status bar or camera hole at the top and a home bar at the bottom;
// sideways ones the notch at one side (or both, where it is a wide notch) and the home bar.
inline const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens = {
        {360, 800, 160.0f, {0, 24, 0, 16}},
        {393, 851, 160.0f, {0, 47, 0, 34}},
        {412, 915, 160.0f, {0, 32, 0, 24}},
        {800, 360, 160.0f, {24, 0, 0, 16}},
        {851, 393, 160.0f, {47, 0, 47, 21}},
        {915, 412, 160.0f, {0, 0, 32, 24}},
        {768, 1024, 160.0f, {}},
        {1024, 768, 160.0f, {}},
        {1280, 800, 160.0f, {}},
        {1280, 720, 96.0f, {}},
        {1920, 1080, 96.0f, {}},
        {2560, 1080, 96.0f, {}},
    };
    return screens;
}

// A widget's rectangle in its root's space (any scale of the transform chain; no rotation).
inline platform::UIRect RectInRoot(const platform::Widget& w) {
    const platform::UIRoot* root = w.root();
    auto at = [&](glm::vec2 local) {
        const glm::vec3 world = w.transform().TransformPoint(glm::vec3(local, 0.0f));
        return root != nullptr ? glm::vec2(root->transform().InverseTransformPoint(world)) : glm::vec2(world);
    };
    const glm::vec2 a = at(-w.size * 0.5f), b = at(w.size * 0.5f);
    return {glm::min(a, b), glm::max(a, b)};
}

// The controls a player sees and can press: enabled buttons that take presses, and the locked
// ones drawn among them (a locked level tile is still a thing to point at). A button inside
// another (the icon of a settings row) is part of it.
inline std::vector<const platform::Button*> VisibleControls() {
    std::vector<const platform::Button*> out;
    for (const platform::Button* b : platform::Button::Enabled()) {
        const platform::Widget* w = b->target();
        if (w == nullptr || !w->object().activeInHierarchy() || !w->enabled() || w->finalAlpha() < 0.05f)
            continue;
        bool nested = false;
        for (const platform::Transform* t = b->transform().parent(); t != nullptr && !nested; t = t->parent())
            if (const auto* outer = t->object().GetComponent<platform::Button>(); outer && outer->enabled())
                nested = true;
        if (!nested) out.push_back(b);
    }
    return out;
}

inline std::string Describe(const platform::UIRect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ")..(" +
           std::to_string(int(r.max.x)) + ", " + std::to_string(int(r.max.y)) + ")";
}

// Every check of the screen on show. `where` names the screen and the scene's state. Returns the
// number of controls checked, so a caller can make sure the state it meant is on show.
inline int ExpectScreenFits(const std::string& where, float gap = 4.0f) {
    std::vector<const platform::Button*> controls = VisibleControls();
    if (controls.empty()) return 0;
    const platform::UIRoot& root = *controls.front()->target()->root();
    const platform::UIRect safe = root.SafeRect();
    const float finger = root.FingerSize();
    constexpr float kTolerance = 0.5f;
    for (const platform::Button* b : controls) {
        const platform::UIRect r = RectInRoot(*b->target());
        const std::string name = b->object().name();
        EXPECT_TRUE(safe.Holds(r, kTolerance))
            << where << ": " << name << " " << Describe(r) << " leaves the safe area " << Describe(safe);
        EXPECT_GE(std::min(r.size().x, r.size().y), finger - kTolerance)
            << where << ": " << name << " is " << r.size().x << " x " << r.size().y
            << ", smaller than a finger (" << finger << ")";
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const platform::UIRect a = RectInRoot(*controls[i]->target()),
                                   b = RectInRoot(*controls[j]->target());
            const platform::UIRect grown{a.min - glm::vec2(gap), a.max + glm::vec2(gap)};
            EXPECT_FALSE(grown.Overlaps(b, kTolerance))
                << where << ": " << controls[i]->object().name() << " " << Describe(a) << " and "
                << controls[j]->object().name() << " " << Describe(b) << " touch or overlap";
        }
    for (const platform::Widget* w : platform::Widget::DrawList()) {
        const auto* label = dynamic_cast<const platform::Label*>(w);
        if (label == nullptr || label->text().empty() || label->finalAlpha() < 0.05f) continue;
        const platform::UIRect r = RectInRoot(*label);
        EXPECT_TRUE(safe.Holds(r, kTolerance))
            << where << ": the text \"" << label->text() << "\" (" << label->object().name() << ") "
            << Describe(r) << " leaves the safe area " << Describe(safe);
    }
    return static_cast<int>(controls.size());
}

}  // namespace tumbrix::layout_test
