// UIShift: moves an anchored widget clear of a screen cutout on the left. Detect() decides once
// for the whole run whether the screen needs it; from then on every UIShift that starts puts its
// widget `shift` from the screen's left edge (anchors inside the safe area are already clear of
// the cutout by its width, so only what is left of the shift is added to the anchor's offset).
// Relies on the system's safe area and a platform Anchor on the same object. It never moves
// anything back.
#pragma once

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

namespace tumbrix {

class UIShift : public platform::Component {
public:
    // Shared by every instance and kept for the whole run of the app.
    static inline bool isShift = false;
    // The anchor's pixel offset (UI units) to use on a screen with a left cutout.
    glm::vec2 shift{0.0f};

    // Sets isShift when the safe area does not begin at the left edge, or when presetShift is
    // true; it never clears it.
    static void Detect(bool presetShift);

    void Start() override;
};

}  // namespace tumbrix
