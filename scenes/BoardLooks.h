// Looks shared by the scenes that show a board: the colours of ground, obstacles, block, goal,
// sky and water, plain and see-through materials, box meshes and the water plane under a board.
// Relies on the engine's render model and the play scene's water component. Knows no layout:
// each scene builder places what it makes.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {
class Material;
class MeshRenderer;
class Runtime;
class SceneObject;
}  // namespace platform

namespace tumbrix::scenes {

inline const glm::vec4 kSky{0.62f, 0.80f, 0.93f, 1.0f};
inline const glm::vec4 kGround{0.87f, 0.81f, 0.67f, 1.0f};
inline const glm::vec4 kObstacle{0.56f, 0.30f, 0.20f, 1.0f};
inline const glm::vec4 kBlock{0.95f, 0.47f, 0.16f, 1.0f};
inline const glm::vec4 kBlockSeam{0.45f, 0.20f, 0.06f, 1.0f};
inline const glm::vec4 kGoal{0.30f, 0.95f, 0.55f, 0.65f};
inline const glm::vec4 kSelection{1.0f, 0.97f, 0.62f, 0.6f};
inline const glm::vec4 kWater{0.62f, 0.86f, 1.0f, 1.0f};

// An opaque material of one colour.
std::shared_ptr<platform::Material> Solid(std::string name, glm::vec4 colour);
// The same, blended by the colour's alpha.
std::shared_ptr<platform::Material> Translucent(std::string name, glm::vec4 colour);

// A unit-cube renderer on `obj` sharing `material`.
platform::MeshRenderer* AddBox(platform::SceneObject& obj,
                               const std::shared_ptr<platform::Material>& material);

// The water "WaterPlane": a large plane 0.9 below the block's plane with five scrolling, tiling
// textures; its collider lies on the block's plane, where the play scene measures drags.
platform::SceneObject* BuildWater(platform::Runtime& rt);

}  // namespace tumbrix::scenes
