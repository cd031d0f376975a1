// Widget: a rectangle of the UI, centred on its object's origin, with a colour, an alpha that is
// multiplied down the hierarchy (a panel at 0.5 halves everything under it) and a depth: higher
// depths draw on top and take presses first; equal depths go by creation, later on top. A bare
// Widget is a container (a panel); Label and Sprite draw something. Enabled widgets on active
// objects are kept in a process-wide registry. Relies on the runtime's Component and Transform.
#pragma once

#include "platform/runtime/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class UIRoot;

class Widget : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};  // UI units, in the object's local space
    glm::vec4 color{1.0f};
    float alpha = 1.0f;  // own opacity, 0..1; see finalAlpha()
    int depth = 0;
    glm::vec4 tint{1.0f};  // set by a Button for its disabled look; multiplies color

    Widget();
    ~Widget() override;

    // alpha times the alpha of the first widget on every ancestor object.
    float finalAlpha() const;
    // The product of those ancestors' alphas alone.
    float ancestorsAlpha() const;
    // color * tint, with its alpha multiplied by finalAlpha(): what the backend draws.
    glm::vec4 drawColor() const;
    // The same from ancestorsAlpha() found by the caller (one that walks many widgets under the
    // same parents finds it once per parent).
    glm::vec4 drawColor(float ancestorsAlpha) const;
    UIRoot* root() const;
    // Whether a point of the root's UI space lies in this widget's rectangle (any rotation and
    // scale of the transform chain is taken into account).
    bool Contains(const glm::vec2& rootPoint) const;
    // Draw order key: true when this widget draws (and takes presses) above `other`.
    bool IsAbove(const Widget& other) const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled widgets of active objects, in draw order (bottom first).
    static std::vector<Widget*> DrawList();
    // The same into `out` (cleared first), reusing its storage: the per-frame form.
    static void DrawList(std::vector<Widget*>& out);
    // Enabled widgets in the order they were enabled, unsorted (some may be on an object that
    // has just been deactivated): for a look at every widget where the order does not matter.
    static const std::vector<Widget*>& Enabled();

private:
    void Unregister();
    std::uint64_t serial_;
    bool registered_ = false;
    // Place in the registry of enabled widgets, which the draw list sorts when it is out of
    // order: a widget leaving it swaps the last one into its place, so unloading a scene of
    // thousands of widgets (a large board's overview map) is linear, not quadratic.
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
