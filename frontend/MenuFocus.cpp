// Menu focus. Steps run in LateUpdate, after the panels' own Update (the back key), so a panel
// that a key just opened is the one the ring follows in the same frame.
#include "frontend/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace tumbrix {

glm::vec2 CentreInRoot(const platform::Widget& widget) {
    const platform::UIRoot* root = widget.root();
    if (root == nullptr) return glm::vec2(widget.transform().position());
    return glm::vec2(root->transform().InverseTransformPoint(widget.transform().position()));
}

namespace {

// The widget's size in root units (its own size through the scale of the chain).
glm::vec2 SizeInRoot(const platform::Widget& widget) {
    const platform::UIRoot* root = widget.root();
    glm::vec3 scale = widget.transform().lossyScale();
    if (root != nullptr) scale /= root->transform().lossyScale();
    return widget.size * glm::abs(glm::vec2(scale));
}

bool IsUnder(const platform::SceneObject& object, const platform::SceneObject& ancestor) {
    return object.transform().IsChildOf(ancestor.transform());
}

}  // namespace

void MenuFocus::Start() {
    if (ring != nullptr) ring->object().SetActive(false);
}

const MenuFocus::Panel* MenuFocus::OpenPanel() const {
    for (const Panel& p : panels) {
        if (p.panel != nullptr && p.panel->activeInHierarchy()) return &p;
    }
    return nullptr;
}

const std::vector<platform::Button*>& MenuFocus::Stops() const {
    std::vector<platform::Button*>& stops = stops_;
    std::vector<platform::Button*>& all = allButtons_;
    stops.clear();
    all.clear();
    const Panel* open = OpenPanel();
    if (open == nullptr) return stops;
    for (platform::Button* b : platform::Button::Enabled()) {
        if (b->TakesPresses() && !b->object().destroyRequested() && IsUnder(b->object(), *open->panel))
            all.push_back(b);
    }
    for (platform::Button* b : all) {
        const bool nested = std::any_of(all.begin(), all.end(), [b](const platform::Button* other) {
            return other != b && b->object().transform().IsChildOf(other->object().transform());
        });
        if (!nested) stops.push_back(b);
    }
    return stops;
}

platform::Button* MenuFocus::focused() const {
    if (focusedSerial_ == 0) return nullptr;
    for (platform::Button* b : platform::Button::Enabled()) {
        if (b->serial() == focusedSerial_) return b;
    }
    return nullptr;
}

platform::Button* MenuFocus::FirstOf(const Panel& panel) {
    if (panel.pickFirst) {
        if (platform::Button* picked = panel.pickFirst()) return picked;
    }
    return panel.first;
}

platform::Button* MenuFocus::Default(const Panel& panel, const std::vector<platform::Button*>& stops) const {
    platform::Button* first = FirstOf(panel);
    if (first != nullptr && std::find(stops.begin(), stops.end(), first) != stops.end()) return first;
    if (panel.waitForFirst && first != nullptr) return nullptr;
    platform::Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (platform::Button* b : stops) {
        const float d = glm::length(CentreInRoot(*b->target()) - panel.home);
        if (d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    }
    return best;
}

void MenuFocus::Focus(platform::Button* button, bool visible) {
    focusedSerial_ = button != nullptr ? button->serial() : 0;
    ringVisible_ = visible && button != nullptr;
}

void MenuFocus::Move(glm::vec2 direction) {
    const std::vector<platform::Button*>& stops = Stops();
    platform::Button* current = focused();
    if (current == nullptr || std::find(stops.begin(), stops.end(), current) == stops.end()) {
        const Panel* open = OpenPanel();
        Focus(open != nullptr ? Default(*open, stops) : nullptr, true);
        return;
    }
    const glm::vec2 from = CentreInRoot(*current->target());
    platform::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (platform::Button* b : stops) {
        if (b == current) continue;
        const glm::vec2 d = CentreInRoot(*b->target()) - from;
        const float along = glm::dot(d, direction);
        if (along < 1.0f) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        if (across > along * 1.5f) continue;  // too far off to the side to count as "that way"
        const float score = along + across * 2.0f;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    Focus(best != nullptr ? best : current, true);
}

void MenuFocus::LateUpdate() {
    const platform::InputState& input = platform::Input::Current().state;
    const Panel* open = OpenPanel();
    const platform::SceneObject* openObject = open != nullptr ? open->panel : nullptr;
    // Enter presses only the control that was in the ring before this frame's keys: a key that
    // opened a panel or ended a reveal does not also press what the ring moved to.
    const std::uint64_t ringedBefore = ringVisible_ ? focusedSerial_ : 0;

    // Any key (Escape opening a panel, a pad's button) means the player is on keys now.
    const bool onKeysBefore = keyboard_;
    if (input.AnyKeyDown()) keyboard_ = true;

    // A new panel: keyboard players find the focus on its first button at once.
    if (openObject != focusedPanel_) {
        focusedPanel_ = openObject;
        firstShown_ = false;
        if (keyboard_ && open != nullptr) {
            Focus(Default(*open, Stops()), true);
        } else {
            Focus(nullptr, false);
        }
    }

    // Keyboard players never lose the focus: when its button goes it moves to the panel's
    // default, and a panel's first control that appears late (the level-complete panel reveals
    // its controls one by one) takes the focus when it appears.
    if (open != nullptr) {
        const std::vector<platform::Button*>& stops = Stops();
        platform::Button* first = FirstOf(*open);
        const bool firstShown =
            first != nullptr && std::find(stops.begin(), stops.end(), first) != stops.end();
        platform::Button* current = focused();
        if (onKeysBefore && firstShown && !firstShown_) {
            Focus(first, true);
        } else if (onKeysBefore &&
                   (current == nullptr || std::find(stops.begin(), stops.end(), current) == stops.end())) {
            Focus(Default(*open, stops), true);
        }
        firstShown_ = firstShown;
    } else {
        firstShown_ = false;
    }

    const glm::vec2 pointer = input.pointerPosition();
    if (input.mousePresent() && pointer != lastPointer_) {
        lastPointer_ = pointer;
        platform::Button* under = platform::UIInput::ButtonAt(pointer);
        const std::vector<platform::Button*>& stops = Stops();
        // The ring follows the pointer over the panel's buttons and goes away elsewhere.
        while (under != nullptr && std::find(stops.begin(), stops.end(), under) == stops.end()) {
            platform::Transform* parent = under->object().transform().parent();
            under = parent != nullptr ? parent->object().GetComponent<platform::Button>() : nullptr;
        }
        keyboard_ = false;
        Focus(under, under != nullptr);
    }

    if (keysForText) {
        PlaceRing();
        return;
    }
    static constexpr struct {
        const char* key;
        glm::vec2 direction;
    } kMoves[] = {
        {"up", {0.0f, 1.0f}}, {"down", {0.0f, -1.0f}}, {"left", {-1.0f, 0.0f}}, {"right", {1.0f, 0.0f}}};
    for (const auto& move : kMoves) {
        if (input.GetKeyDown(move.key)) {
            keyboard_ = true;
            Move(move.direction);
        }
    }
    if (input.GetKeyDown("return") || input.GetKeyDown("space")) {
        keyboard_ = true;
        platform::Button* target = focused();
        const std::vector<platform::Button*>& stops = Stops();
        const bool onStop = target != nullptr && std::find(stops.begin(), stops.end(), target) != stops.end();
        platform::Button* first = open != nullptr ? FirstOf(*open) : nullptr;
        const bool firstIsStop =
            first != nullptr && std::find(stops.begin(), stops.end(), first) != stops.end();
        if (onStop && ringVisible_ && target->serial() == ringedBefore) {
            target->Click();
        } else if (!ringVisible_ && firstIsStop) {
            // No ring in sight (the mouse was used last): Enter takes the panel's own first
            // control, as it would have had the keys opened the panel.
            Focus(first, true);
            first->Click();
        } else if (onStop) {
            Focus(target, true);
        } else if (open != nullptr) {
            Focus(Default(*open, stops), true);
        }
    }
    PlaceRing();
}

void MenuFocus::PlaceRing() {
    if (ring == nullptr) return;
    platform::Button* target = ringVisible_ ? focused() : nullptr;
    const bool onStop = target != nullptr && [&] {
        const std::vector<platform::Button*>& stops = Stops();
        return std::find(stops.begin(), stops.end(), target) != stops.end();
    }();
    if (!onStop) {
        if (ring->object().activeSelf()) ring->object().SetActive(false);
        return;
    }
    const platform::Widget& face = *target->target();
    ring->transform().SetLocalPosition({CentreInRoot(face), 0.0f});
    ring->size = SizeInRoot(face) + glm::vec2(2.0f * ringMargin);
    if (!ring->object().activeSelf()) ring->object().SetActive(true);
}

}  // namespace tumbrix
