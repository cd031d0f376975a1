// CardFit: see CardFit.h.
#include "frontend/CardFit.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

// Works the card out anew on each enable from its first measured size and position, so repeated
// shrinking never adds up.
void CardFit::OnEnable() {
    if (card == nullptr) {
        platform::Log("CardFit", "no card set on \"" + object().name() + "\": nothing to fit");
        return;
    }
    platform::Transform& at = card->transform();
    if (!measured_) {
        measured_ = true;
        fullSize_ = card->size;
        fullY_ = at.localPosition().y;
    }
    float hidden = 0.0f;
    for (const Row& r : rows)
        if (r.row != nullptr && !r.row->activeSelf()) hidden += r.height;
    card->size = {fullSize_.x, fullSize_.y - hidden};
    glm::vec3 position = at.localPosition();
    // Half the lost height goes onto y: a centred card 300 high at 0 with 40 hidden becomes 260 at
    // 20, top still at 150.
    position.y = fullY_ + hidden * 0.5f;
    at.SetLocalPosition(position);
}

}  // namespace tumbrix

namespace tumbrix {

void CardFit::Refit(glm::vec2 fullSize, float fullY) {
    measured_ = true;
    fullSize_ = fullSize;
    fullY_ = fullY;
    OnEnable();
}

}  // namespace tumbrix
