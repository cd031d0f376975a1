// WinMoment: the settle into the goal and the ring of light; see WinMoment.h.
#include "play/WinMoment.h"

#include <algorithm>
#include <cmath>

#include "core/MapData.h"
#include "platform/render/Material.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "play/CubeAction.h"

namespace tumbrix {

namespace {
constexpr float kRingHeight = 0.03f;  // just over the tiles' tops, under the block's faces
}

void WinMoment::Start() {
    TUMBRIX_ASSERT(block != nullptr && map != nullptr && ring != nullptr && ringMaterial != nullptr,
                   "WinMoment: the scene must set `block`, `map`, `ring` and `ringMaterial`");
    for (platform::SceneObject* side : ringSides)
        TUMBRIX_ASSERT(side != nullptr, "WinMoment: the scene must set the ring's four sides");
    ring->SetActive(false);
}

void WinMoment::Begin(bool grand) {
    waitingForRest_ = true;
    StartRings(grand, grand ? kGrandRings : 1);
    // The rings wait for the block too: they start from the goal as it lands there.
    gapLeft_ = 0.0f;
}

void WinMoment::Celebrate() {
    StartRings(true, kGrandRings);
}

void WinMoment::StartRings(bool grand, int count) {
    const CubePosition& goal = map->cubeFinalPosition;
    const float n = static_cast<float>(map->cubeSize);
    centre_ = {float(goal.x), float(goal.y)};
    half_ = {0.5f, 0.5f};
    if (goal.state == kStateAlongX) {
        centre_.x += (n - 1.0f) * 0.5f;
        half_.x = n * 0.5f;
    } else if (goal.state == kStateAlongY) {
        centre_.y += (n - 1.0f) * 0.5f;
        half_.y = n * 0.5f;
    }
    // Far enough that the ring leaves the board on every side before it has faded.
    const float toLeft = centre_.x + 0.5f, toRight = float(map->boardSizeX) - 0.5f - centre_.x;
    const float toNear = centre_.y + 0.5f, toFar = float(map->boardSizeY) - 0.5f - centre_.y;
    maxReach_ = std::max({toLeft, toRight, toNear, toFar, 1.0f}) + 0.5f;
    colour_ = grand ? grandColour : ringColour;
    ringsLeft_ = count;
    reach_ = 0.0f;
    gapLeft_ = 0.0f;
}

void WinMoment::PlaceRing() {
    const float fade = 1.0f - reach_ / maxReach_;
    ringMaterial->color = {colour_.r, colour_.g, colour_.b, colour_.a * fade};
    const glm::vec2 h = half_ + glm::vec2(reach_);
    const float w = kRingWidth;
    // Near and far sides run the ring's whole width, left and right fit between them.
    ringSides[0]->transform().SetLocalPosition({centre_.x, kRingHeight, centre_.y - h.y});
    ringSides[0]->transform().SetLocalScale({2.0f * h.x + w, 0.02f, w});
    ringSides[1]->transform().SetLocalPosition({centre_.x, kRingHeight, centre_.y + h.y});
    ringSides[1]->transform().SetLocalScale({2.0f * h.x + w, 0.02f, w});
    ringSides[2]->transform().SetLocalPosition({centre_.x - h.x, kRingHeight, centre_.y});
    ringSides[2]->transform().SetLocalScale({w, 0.02f, 2.0f * h.y - w});
    ringSides[3]->transform().SetLocalPosition({centre_.x + h.x, kRingHeight, centre_.y});
    ringSides[3]->transform().SetLocalScale({w, 0.02f, 2.0f * h.y - w});
}

void WinMoment::Update() {
    const float dt = runtime().time().deltaTime();
    if (waitingForRest_) {
        if (block->isRotating) return;
        waitingForRest_ = false;
        dropTime_ = 0.0f;
        settled_ = 0.0f;
        restY_ = block->transform().position().y;
    }
    if (dropTime_ >= 0.0f) {
        dropTime_ += dt;
        const float u = std::min(dropTime_ / kDropSeconds, 1.0f);
        // Eases in, as a weight sitting down: fast at first, soft at the end.
        const float settle = kDrop * (1.0f - (1.0f - u) * (1.0f - u));
        glm::vec3 at = block->transform().position();
        at.y = restY_ - settle;
        block->transform().SetPosition(at);
        settled_ = settle;
        if (u >= 1.0f) dropTime_ = -1.0f;
    }
    if (ringsLeft_ <= 0) return;
    if (gapLeft_ > 0.0f) {
        gapLeft_ -= dt;
        if (gapLeft_ > 0.0f) return;
        reach_ = 0.0f;
    }
    if (!ring->activeSelf()) ring->SetActive(true);
    PlaceRing();
    reach_ += kRingSpeed * dt;
    if (reach_ < maxReach_) return;
    --ringsLeft_;
    reach_ = 0.0f;
    if (ringsLeft_ > 0) {
        gapLeft_ = kGrandGap;
    }
    ring->SetActive(false);
}

}  // namespace tumbrix
