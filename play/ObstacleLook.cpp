// ObstacleLook: a cell's hash picks the look and the turn; the same cell always looks the same.
#include "play/ObstacleLook.h"

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/SceneObject.h"

namespace tumbrix {

float ObstacleLook::CellHash(int x, int y) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x85EBCA77u ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ObstacleLook::Start() {
    const auto& looks = transform().children();
    if (looks.size() < 2) return;
    const glm::vec3 at = transform().position();
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.z));
    const float pick = CellHash(x, y);
    rock_ = rockEvery > 0 && pick * static_cast<float>(rockEvery) < 1.0f;
    looks[rock_ ? 0 : 1]->object().SetActive(false);
    platform::Transform& shown = *looks[rock_ ? 1 : 0];
    const float turn = mostTurn * (2.0f * CellHash(x + 101, y - 37) - 1.0f);
    const glm::vec3 angles = shown.localEulerAngles();
    shown.SetLocalEulerAngles({angles.x, angles.y + turn, angles.z});
}

}  // namespace tumbrix
