// Widget alpha down the hierarchy, rectangle hit test and the draw-order registry.
#include "platform/ui/Widget.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Combines alpha down the hierarchy, hit-tests rectangles and supplies a sorted draw list.
// OnEnable adds a widget to one shared registry, and OnDisable or the destructor removes it, with
// registered_ preventing a double add or removal. DrawList keeps the registered widgets whose
// objects are active and orders them with IsAbove.
std::vector<Widget*>& Registry() {
    static std::vector<Widget*> widgets;
    return widgets;
}
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Widget::Widget() : serial_(NextSerial()) {}
Widget::~Widget() {
    Unregister();
}

float Widget::ancestorsAlpha() const {
    float a = 1.0f;
    // The walk starts at the parent, so the widget's own alpha is left out. Parents at 0.5 and 0.4
    // give 0.2.
    for (const Transform* at = transform().parent(); at; at = at->parent()) {
        if (const Widget* w = at->object().GetComponent<Widget>()) a *= w->alpha;
    }
    return a;
}

float Widget::finalAlpha() const {
    return alpha * ancestorsAlpha();
}

glm::vec4 Widget::drawColor() const {
    return drawColor(ancestorsAlpha());
}

glm::vec4 Widget::drawColor(float ancestorsAlpha) const {
    // The product is per component, so the alphas of color and tint count as well as the widget's
    // own.
    glm::vec4 c = color * tint;
    c.a *= alpha * ancestorsAlpha;
    return c;
}

UIRoot* Widget::root() const {
    return UIRoot::Of(transform());
}

bool Widget::Contains(const glm::vec2& rootPoint) const {
    const UIRoot* r = root();
    if (!r) return false;
    // The point goes from root space to world space first, since that is the space both transforms
    // share.
    const glm::vec3 world = r->transform().TransformPoint(glm::vec3(rootPoint, 0.0f));
    // The point's position in the widget's plane: undo the chain's rotation and scale. A widget
    // turned out of the screen plane is tested by its projection onto its own plane.
    const glm::vec3 local = transform().InverseTransformPoint(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;  // zero-scale widget
    // The rectangle is centred on the origin and its edges count as inside: a width of 100 accepts
    // x from -50 to 50.
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

bool Widget::IsAbove(const Widget& other) const {
    if (depth != other.depth) return depth > other.depth;
    return serial_ > other.serial_;
}

void Widget::OnEnable() {
    if (registered_) return;
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    registered_ = true;
}

void Widget::OnDisable() {
    Unregister();
}

void Widget::Unregister() {
    if (!registered_) return;
    auto& widgets = Registry();
    Widget* last = widgets.back();
    widgets[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    widgets.pop_back();
    registered_ = false;
}

const std::vector<Widget*>& Widget::Enabled() {
    return Registry();
}

std::vector<Widget*> Widget::DrawList() {
    std::vector<Widget*> list;
    DrawList(list);
    return list;
}

void Widget::DrawList(std::vector<Widget*>& list) {
    // The registry itself is kept in draw order: sorted again only when widgets came, went or
    // changed depth since the last call, so a steady frame checks the order and sorts nothing.
    auto& widgets = Registry();
    const auto below = [](const Widget* a, const Widget* b) { return b->IsAbove(*a); };
    if (!std::is_sorted(widgets.begin(), widgets.end(), below)) {
        std::sort(widgets.begin(), widgets.end(), below);
        for (std::size_t i = 0; i < widgets.size(); ++i) widgets[i]->registryIndex_ = i;
    }
    list.clear();
    for (Widget* w : widgets) {
        if (w->object().activeInHierarchy()) list.push_back(w);
    }
}

}  // namespace platform
