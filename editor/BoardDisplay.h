// What the map editor shows of a board: one tile per cell under "Board", coloured by its kind,
// and the three elements built from flat pieces (the start "StartElement", the goal "EndEement"
// and the test block "MovingElement"), plus the camera's framing. Scene geometry: cell (x, y) at
// scene (x, ., y); the tiles hang 0.2 below the block's plane, the elements stand on it. Relies
// on the runtime and the renderers; knows nothing of edits or files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/MapData.h"
#include "platform/runtime/ObjectTemplate.h"

namespace platform {
class Material;
class Runtime;
class SceneObject;
class Transform;
}  // namespace platform

namespace tumbrix::editor {

struct TileLooks {
    std::shared_ptr<platform::Material> empty, filled, object;  // k_noGround, k_hasGround, k_hasObject
    std::shared_ptr<platform::Material> start, end, moving;     // the three elements
    const platform::ObjectTemplate* prefab = nullptr;           // a tile; also every piece
};

class BoardDisplay {
public:
    enum class Element { Start, End, Moving };

    // A block longer than the largest board a level file may hold cannot be shown usefully; an
    // element gets this many pieces at most.
    static constexpr std::int32_t kMaxPieces = 256;

    // Where the display's objects go and how they look; before anything is shown.
    void Bind(platform::Runtime& runtime, platform::Transform& parent, TileLooks looks);

    // Tiles for every cell of `map`, and the start and end elements on its start and goal.
    void Show(const MapData& map);
    void Remove();  // every tile and element
    void Repaint(const MapData& map);
    // Whether what is on screen has the board's sides and block length (else Remove and Show).
    bool Fits(const MapData& map) const;

    // Makes the element (with map's block length) when it does not exist, then lays its pieces
    // for `state`; a state outside 0..2 leaves them where they are.
    void Shape(Element which, const MapData& map, std::int32_t state);
    void Place(Element which, const CubePosition& at);
    platform::SceneObject* element(Element which) const;

    // Where the moving element stands `fraction` (0..1) of the way through a roll from `from` in
    // `direction`: turned about the edge it tips over, as the game's block.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    static Pose TipPose(const CubePosition& from, std::int32_t direction, std::int32_t cubeSize,
                        float fraction);

    // Places the main camera over the board: three and a half rows to spare (more when the board
    // would reach under controls `controlsWidth` wide at the sides or strips `stripsHeight` high).
    static void Frame(const MapData& map, float controlsWidth, float stripsHeight);

private:
    platform::SceneObject*& Slot(Element which);
    void Paint(platform::SceneObject* obj, const std::shared_ptr<platform::Material>& look);
    const std::shared_ptr<platform::Material>& LookOf(MapStatus kind) const;

    platform::Runtime* runtime_ = nullptr;
    platform::Transform* parent_ = nullptr;
    TileLooks looks_;
    std::vector<std::vector<platform::SceneObject*>> boardElement;  // tiles, [x][y]
    platform::SceneObject* startElement = nullptr;
    platform::SceneObject* endElement = nullptr;
    platform::SceneObject* movingElement = nullptr;
    platform::SceneObject* board = nullptr;  // "Board", parent of every tile
};

}  // namespace tumbrix::editor
