// Looks shared by the scenes that show a board: the colours and materials of ground, obstacles,
// block, goal, sky and water; the templates of a ground tile, an obstacle, the block's body, the
// goal's inset and a selection mark; and the water plane under a board. Relies on the engine's
// render model, the generated board textures and the play scene's water component. Knows no
// layout: each scene builder places what it makes.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectTemplate.h"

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
inline const glm::vec4 kRock{0.62f, 0.60f, 0.56f, 1.0f};
inline const glm::vec4 kBlock{0.95f, 0.47f, 0.16f, 1.0f};
inline const glm::vec4 kBlockSeam{0.45f, 0.20f, 0.06f, 1.0f};
inline const glm::vec4 kGoal{0.35f, 1.0f, 0.60f, 1.0f};
inline const glm::vec4 kSelection{1.0f, 0.97f, 0.62f, 0.6f};
inline const glm::vec4 kWater{0.62f, 0.86f, 1.0f, 1.0f};

// An opaque material of one colour.
std::shared_ptr<platform::Material> Solid(std::string name, glm::vec4 colour);
// The same, blended by the colour's alpha.
std::shared_ptr<platform::Material> Translucent(std::string name, glm::vec4 colour);

// A unit-cube renderer on `obj` sharing `material` (with rounded edges when `bevelled`).
platform::MeshRenderer* AddBox(platform::SceneObject& obj,
                               const std::shared_ptr<platform::Material>& material, bool bevelled = false);

// The board's materials, made once per scene and shared by every copy.
struct BoardMaterials {
    std::shared_ptr<platform::Material> ground, obstacle, rock, block, blockCore, blockCap, goal, goalGlow,
        selection;
    std::shared_ptr<platform::Material> contactEdge, contactCorner;  // see ContactShade
    std::shared_ptr<platform::Material> foam;                        // see WaterEdge
    static BoardMaterials Make();
};

// Ground tile, placed 1.5 below the block's plane: a bevelled sandstone slab whose top lies
// exactly on that plane; the small inset shows the grid of cells.
platform::ObjectTemplate GroundTile(platform::Runtime& rt, const BoardMaterials& looks);
// Obstacle, placed 0.5 up: a bevelled wooden crate standing on its tile, or on about one cell in
// three a lower, broader rock (ObstacleLook picks by the cell), each turned a little.
platform::ObjectTemplate ObstacleBox(platform::Runtime& rt, const BoardMaterials& looks);
// The block's body: `length` bevelled cells along its own x with dark grooves between them and
// a ring on each end face, so a standing block shows its height and a lying one its direction.
// With `touchable`, a collider the size of the whole block (touches find it by its name).
platform::ObjectTemplate BlockBody(platform::Runtime& rt, int length, const BoardMaterials& looks,
                                   bool touchable);
// The goal marker's body: a unit box stretched to the block's size at the goal, drawn as a
// glowing inset on the tile under it with light rising from its rim (walls of glow, seen from
// inside and outside, so the goal reads from any side and behind the block). Its own renderer
// holds the marker's material (the one the goal's fade changes) and draws nothing; the inset, a
// child, draws with that material.
platform::ObjectTemplate GoalInset(platform::Runtime& rt, const BoardMaterials& looks);
// A selection mark: a flat translucent slab, lit a little from within.
platform::ObjectTemplate SelectionMark(const BoardMaterials& looks);

// The water "WaterPlane": a large plane 0.9 below the block's plane with five scrolling, tiling
// textures; its collider lies on the block's plane, where the play scene measures drags.
platform::SceneObject* BuildWater(platform::Runtime& rt);

}  // namespace tumbrix::scenes
