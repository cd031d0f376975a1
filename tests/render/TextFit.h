// What render tests check of every label drawn in a frame: its glyphs lie inside its own
// rectangle and inside its card (the sprite that carries it: a button's face, a panel's "Card").
// Reads the renderer's text placements; a label with no card (the top bar's counter) must stay
// on the screen. Header-only, shared by the menu and play render tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/TextPlacement.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace tumbrix::render_test {

// A point of `transform`'s local space in its UI root's space.
inline glm::vec2 InRoot(const platform::Transform& transform, glm::vec2 local);

// The sprite a label sits on: the nearest ancestor sprite (not a full-screen dim), or an
// ancestor's child named "Card", whose rectangle holds the label's centre. A caption beside or
// under an icon button is not on the button: its card is further up, or the screen.
inline const platform::Sprite* CardOf(const platform::Label& label) {
    const glm::vec2 centre = InRoot(label.transform(), {0.0f, 0.0f});
    auto holds = [&](const platform::Sprite* s) {
        if (s == nullptr || s->size.x >= 2000.0f) return false;
        const glm::vec2 lo = InRoot(s->transform(), -s->size * 0.5f),
                        hi = InRoot(s->transform(), s->size * 0.5f);
        return centre.x >= lo.x && centre.x <= hi.x && centre.y >= lo.y && centre.y <= hi.y;
    };
    for (const platform::Transform* t = label.transform().parent(); t != nullptr; t = t->parent()) {
        const auto* own = t->object().GetComponent<platform::Sprite>();
        if (holds(own)) return own;
        if (const platform::Transform* card = t->Find("Card")) {
            const auto* s = card->object().GetComponent<platform::Sprite>();
            if (holds(s)) return s;
        }
    }
    return nullptr;
}

// A point of `transform`'s local space in its UI root's space.
inline glm::vec2 InRoot(const platform::Transform& transform, glm::vec2 local) {
    const platform::UIRoot* root = platform::UIRoot::Of(transform);
    const glm::vec3 world = transform.TransformPoint(glm::vec3(local, 0.0f));
    return root != nullptr ? glm::vec2(root->transform().InverseTransformPoint(world)) : glm::vec2(world);
}

// Fails (with `where` and the text) for every label of the last frame whose ink leaves its
// rectangle or its card. Returns how many labels were checked.
inline int ExpectTextInsideCards(const std::vector<platform::gl::TextPlacement>& placements,
                                 const std::string& where, float tolerance = 1.5f) {
    int checked = 0;
    for (const platform::gl::TextPlacement& p : placements) {
        const platform::Label& label = *p.label;
        ++checked;
        const glm::vec2 half = label.size * 0.5f + glm::vec2(tolerance);
        EXPECT_TRUE(p.inkMin.x >= -half.x && p.inkMax.x <= half.x && p.inkMin.y >= -half.y &&
                    p.inkMax.y <= half.y)
            << where << ": \"" << label.text() << "\" (" << label.object().name()
            << ") leaves its label: ink x " << p.inkMin.x << ".." << p.inkMax.x << " y " << p.inkMin.y << ".."
            << p.inkMax.y << " in " << label.size.x << " x " << label.size.y;
        const glm::vec2 lo = InRoot(label.transform(), p.inkMin), hi = InRoot(label.transform(), p.inkMax);
        if (const platform::Sprite* card = CardOf(label)) {
            const glm::vec2 cLo = InRoot(card->transform(), -card->size * 0.5f);
            const glm::vec2 cHi = InRoot(card->transform(), card->size * 0.5f);
            EXPECT_TRUE(lo.x >= cLo.x - tolerance && hi.x <= cHi.x + tolerance && lo.y >= cLo.y - tolerance &&
                        hi.y <= cHi.y + tolerance)
                << where << ": \"" << label.text() << "\" (" << label.object().name()
                << ") leaves its card \"" << card->object().name() << "\": ink " << lo.x << ".." << hi.x
                << ", " << lo.y << ".." << hi.y << " card " << cLo.x << ".." << cHi.x << ", " << cLo.y << ".."
                << cHi.y;
        } else if (const platform::UIRoot* root = platform::UIRoot::Of(label.transform())) {
            const glm::vec2 screen = root->size() * 0.5f;
            EXPECT_TRUE(lo.x >= -screen.x && hi.x <= screen.x && lo.y >= -screen.y && hi.y <= screen.y)
                << where << ": \"" << label.text() << "\" leaves the screen";
        }
    }
    return checked;
}

}  // namespace tumbrix::render_test
