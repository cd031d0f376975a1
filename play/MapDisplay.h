// MapDisplay: the overview map of the play scene, drawn in the UI layer: one tile per cell under
// "body", the goal's footprint "End" and the block's footprint "Current" (100 map units per
// cell), shown as a thumbnail on the map button or enlarged in the middle of the screen.
// Relies on the board (shared with the play driver, never copied or changed) and on templates
// that are one cell, 100 units square, centred on their origin. It pauses nothing itself.
#pragma once

#include "core/MapData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"

namespace platform {
class SceneObject;
}  // namespace platform

namespace tumbrix {

class MapDisplay : public platform::Component {
public:
    // --- set in the scene ---
    platform::SceneObject* button = nullptr;      // the map button: the thumbnail sits on it
    platform::ObjectTemplate Empty;               // tile of a cell without ground
    platform::ObjectTemplate Ground;              // tile of a ground cell
    platform::ObjectTemplate box;                 // tile of a cell with an obstacle
    platform::ObjectTemplate Target;              // one piece of the goal footprint
    platform::ObjectTemplate Current;             // one piece of the block footprint
    platform::SceneObject* background = nullptr;  // backdrop behind the enlarged map

    // --- set by CreateMap ---
    const MapData* map = nullptr;                  // the board drawn; owned by the play driver
    platform::SceneObject* currentBody = nullptr;  // the block footprint "Current"
    platform::SceneObject* body = nullptr;         // "body": every tile and both footprints
    float scale = 1.0f;                            // enlarged scale: 4.5 / boardSizeY

    // Builds the map of `data` (kept by reference: it must outlive this component) and leaves
    // it as a thumbnail on `button`; a map built before is destroyed first. A board without a
    // grid or with no rows logs one line and builds nothing.
    void CreateMap(const MapData& data);
    // An unnamed object with cubeSize pieces of `tmpl` laid out for cube's state; the caller
    // names, parents and places it. Needs `map`.
    platform::SceneObject* CreateCube(const platform::ObjectTemplate& tmpl, CubePosition cube);
    // Moves the block footprint to `cubePosition` and lays its pieces out for its state.
    void UpdateCubePosition(CubePosition cubePosition);
    // Enlarges the map to the middle of the screen over `background`.
    void ShowMap();
    // Shrinks it back onto `button` and hides `background`.
    void HideMap();

    void Awake() override;
    // While a thumbnail, the map keeps to the button's scene position, so a button that an anchor
    // places after the map was built (or moves when the window is resized) still carries it, and
    // shows only while the button does.
    void LateUpdate() override;

private:
    void LayOutPieces(platform::SceneObject& footprint, int state) const;
    bool enlarged_ = false;  // between ShowMap and HideMap
};

}  // namespace tumbrix
