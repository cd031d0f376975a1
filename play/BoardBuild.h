// BuildBoardObjects: the board's tiles and obstacles as scene objects, shared by the play scene and
// the title's demo board. Ground tiles side by side are joined (their renderers' joinedSides), so
// that the sides facing each other across the groove are not drawn.
#pragma once

#include <cstdint>

#include "platform/runtime/ObjectTemplate.h"

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

namespace tumbrix {

struct MapData;

// The sides of the tile on cell (x, y) that another tile stands beside (every cell but
// k_noGround has a tile), as BoxSide bits: +x, -x, +z (the board's +y), -z.
std::uint8_t GroundNeighbours(const MapData& map, int x, int y);

// The goal's cells are a shallow recess: their tiles' tops this far below the board's level, inside
// a lip this wide round the goal's footprint (the block standing on the goal rests on the lip).
inline constexpr float kGoalDepth = 0.1f;
inline constexpr float kGoalLip = 0.07f;

// Whether cell (x, y) is under the block when it rests on the goal.
bool InGoalFootprint(const MapData& map, int x, int y);

// Makes "Board" with a copy of `ground` at local (x, -1.5, y) on every cell that is not
// k_noGround (obstacle cells too) and a copy of `box` at (x, 0.5, y) on every obstacle, cells in
// order of x, then y. The goal's cells are sunk into a recess (see kGoalDepth). Every renderer of a ground
// copy that can join (joinReach > 0) is joined to the tiles beside it.
platform::SceneObject* BuildBoardObjects(platform::Runtime& rt, const MapData& map,
                                         const platform::ObjectTemplate& ground,
                                         const platform::ObjectTemplate& box);

}  // namespace tumbrix
