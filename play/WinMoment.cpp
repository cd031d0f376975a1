// WinMoment: the settle into the goal and the ring of light; see WinMoment.h.
#include "play/WinMoment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/MapData.h"
#include "platform/input/Input.h"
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
    for (platform::SceneObject* spark : sparks) {
        TUMBRIX_ASSERT(spark != nullptr, "WinMoment: a spark is missing");
        spark->SetActive(false);
    }
    sparkHome_.reserve(sparks.size());
    sparkDelay_.reserve(sparks.size());
}

void WinMoment::Skip() {
    ringsLeft_ = 0;
    gapLeft_ = 0.0f;
    reach_ = 0.0f;
    ring->SetActive(false);
    sparkTime_ = -1.0f;
    sparksPending_ = false;
    for (platform::SceneObject* spark : sparks) spark->SetActive(false);
    grand_ = false;
}

int WinMoment::sparksShown() const {
    int shown = 0;
    for (const platform::SceneObject* spark : sparks) shown += spark->activeSelf();
    return shown;
}

void WinMoment::StartSparks() {
    sparkHome_.clear();
    sparkDelay_.clear();
    if (sparks.empty()) return;
    // The cells with ground, picked by a hash so the sparks spread over the whole board; each
    // starts as the wave from the goal reaches it.
    const int cells = map->boardSizeX * map->boardSizeY;
    float farthest = 1.0f;
    for (std::size_t i = 0; i < sparks.size() && cells > 0; ++i) {
        std::uint32_t h = std::uint32_t(i + 1) * 2654435761u;
        int x = 0, y = 0;
        for (int tries = 0; tries < 8; ++tries) {
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            const int cell = int(h % std::uint32_t(cells));
            x = cell % map->boardSizeX;
            y = cell / map->boardSizeX;
            if (map->data(x, y) != MapStatus::k_noGround) break;
        }
        const float jitter = float((h >> 8) & 255u) / 255.0f - 0.5f;
        sparkHome_.push_back({float(x) + 0.3f * jitter, 0.15f, float(y) - 0.3f * jitter});
        sparkDelay_.push_back(glm::length(glm::vec2(float(x), float(y)) - centre_));
        farthest = std::max(farthest, sparkDelay_.back());
    }
    for (float& delay : sparkDelay_) delay = kSparkWave * delay / farthest;
    sparkTime_ = 0.0f;
}

void WinMoment::PlaceSparks() {
    bool any = false;
    for (std::size_t i = 0; i < sparkHome_.size(); ++i) {
        const float u = (sparkTime_ - sparkDelay_[i]) / kSparkLife;
        platform::SceneObject* spark = sparks[i];
        const bool shown = u >= 0.0f && u < 1.0f;
        any = any || u < 1.0f;
        if (spark->activeSelf() != shown) spark->SetActive(shown);
        if (!shown) continue;
        // Rises fast, then slows; swells in and shrinks away.
        const float rise = kSparkRise * (1.0f - (1.0f - u) * (1.0f - u));
        spark->transform().SetPosition(sparkHome_[i] + glm::vec3(0.0f, rise, 0.0f));
        spark->transform().SetLocalScale(glm::vec3(kSparkSize * std::sin(3.14159265f * u)));
    }
    if (!any) sparkTime_ = -1.0f;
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
    grand_ = grand;
    sparksPending_ = grand;
    startedThisFrame_ = true;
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
    // A set's moment is skipped by a key, a click or a tap (not by the press that started it).
    if (grand_ && !startedThisFrame_ && !waitingForRest_ && grandRunning()) {
        const platform::InputState& input = platform::Input::Current().state;
        bool pressed = input.AnyKeyDown();
        for (platform::PointerButton b :
             {platform::PointerButton::Primary, platform::PointerButton::Secondary})
            pressed = pressed || input.GetMouseButtonDown(b);
        for (const platform::Touch& t : input.touches()) pressed = pressed || t.beganThisFrame;
        if (pressed) Skip();
    }
    startedThisFrame_ = false;
    if (waitingForRest_) {
        if (block->isRotating) return;
        waitingForRest_ = false;
        dropTime_ = 0.0f;
        settled_ = 0.0f;
        restY_ = block->transform().position().y;
    }
    if (sparksPending_) {
        sparksPending_ = false;
        StartSparks();
    }
    if (sparkTime_ >= 0.0f) {
        PlaceSparks();
        sparkTime_ += dt;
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
