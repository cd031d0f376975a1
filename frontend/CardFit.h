// CardFit: a panel's card that ends under its last shown row. Some rows at the foot of a panel
// show only where they apply (the privacy choice, on a device that asks for consent); each time
// the panel shows, the card loses the height of the rows that stay hidden and keeps its top edge
// where it is, so no empty band is left under the last button. Relies on the scene to set `card`
// and `rows`; put it on the panel's object after the components that show or hide those rows.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class CardFit : public platform::Component {
public:
    struct Row {
        platform::SceneObject* row = nullptr;
        float height = 0.0f;  // what the row takes of the card, gap included, in UI units
    };
    platform::Sprite* card = nullptr;
    std::vector<Row> rows;

    void OnEnable() override;
    // The card's whole size and place (all rows shown) for another screen; fitted again at once.
    void Refit(glm::vec2 fullSize, float fullY);

private:
    bool measured_ = false;
    glm::vec2 fullSize_{0.0f};
    float fullY_ = 0.0f;
};

}  // namespace tumbrix
