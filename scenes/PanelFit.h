// PanelFit: lays a panel that was built for a wide screen out again in a smaller (or the same)
// card. It records the panel's subtree as built, once; each Apply maps every position inside the
// built card onto the new card (x and y apart), narrows texts with it (a taller card gives them a
// second line), keeps pictures' proportions and keeps every control at least a finger high and
// wide (and no larger than built otherwise). Applied to the built card it gives the
// panel exactly as built. Relies on the subtree keeping its objects (nothing made or destroyed
// in it after the record); the panel's own object is never moved (its anchor or its slide-in
// motion owns it). Full-screen dims are left as they are.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UIRoot.h"

namespace platform {
class SceneObject;
class Widget;
}  // namespace platform

namespace tumbrix::scenes {

class PanelFit {
public:
    // `card`: the rectangle, in the panel's own space, that the panel's content was laid out in.
    // `cardObject`: the sprite that draws it, which takes the new card's size exactly (may be null).
    PanelFit(platform::SceneObject& panel, platform::UIRect card, platform::SceneObject* cardObject);

    const platform::UIRect& built() const { return card_; }
    // `object` (a row of icons) moves with the card but keeps its own size and spacing.
    void Keep(const platform::SceneObject& object);
    void Apply(const platform::UIRect& to, float finger) const;

private:
    struct Widget {
        platform::Widget* widget;
        glm::vec2 size;
        bool control;  // the face of a button
        bool dim;      // a full-screen backdrop
        bool card;     // the panel's card
        bool text;
    };
    struct Item {
        platform::SceneObject* object;
        int parent;             // index of the parent item, -1 for a child of the panel
        bool kept = false;      // inside a kept object: placed as built relative to it
        bool keptRoot = false;  // the kept object itself: moves, keeps its size
        glm::vec2 local;        // local position as built
        glm::vec2 panelSpace;   // position in the panel's space as built
        std::vector<Widget> widgets;
    };
    std::vector<Item> items_;
    platform::UIRect card_;
};

}  // namespace tumbrix::scenes
