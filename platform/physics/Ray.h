// A half-line in scene space: origin plus a unit direction. Used by the casts and by the
// camera's rays through screen points. Relies only on glm; holds no collider knowledge.
#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length, or zero for a ray that hits nothing

    Ray() = default;
    // Normalises the direction; a zero direction stays zero and every cast with it misses.
    Ray(const glm::vec3& from, const glm::vec3& towards)
        : origin(from), direction(glm::length(towards) > 0.0f ? glm::normalize(towards) : glm::vec3(0.0f)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
