// MeshRenderer: a component that has its object drawn as a built-in mesh (unit cube, quad, plane)
// or a mesh handle made later, with a material. Like the usual engines, material() makes this
// renderer its own copy of the shared material on first use and keeps using it; sharedMaterial()
// never copies. Enabled renderers of active objects are kept in a process-wide registry.
// Relies on the runtime's Component. Draws nothing: the backend reads the registry.
#pragma once

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

enum class MeshKind {
    Cube,          // unit cube centred on the origin
    BevelledCube,  // the unit cube with rounded (bevelled) edges that catch the light
    Quad,          // unit square in the xy plane facing -z, centred on the origin
    Plane,         // 10 x 10 in the xz plane facing +y, centred on the origin
    Custom,        // `customMesh`, a handle the backend knows
};

struct MeshHandle {
    int id = 0;  // 0: none
};

// The four upright sides of a box, in its own frame (bits of MeshRenderer::joinedSides).
enum BoxSide : std::uint8_t {
    kBoxSidePlusX = 1,
    kBoxSideMinusX = 2,
    kBoxSidePlusZ = 4,
    kBoxSideMinusZ = 8,
};

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Cube;
    MeshHandle customMesh;
    // A box (MeshKind::Cube) laid side by side with others, like the ground's tiles, with a narrow
    // groove between them. On its `joinedSides` (BoxSide bits) a neighbour stands across the
    // groove: those sides are not drawn, since only a hair of them would show, and the box's other
    // faces reach `joinReach` (scene units) further on those sides, to the groove's middle, where
    // the shading draws the groove. 0 joins nothing.
    std::uint8_t joinedSides = 0;
    float joinReach = 0.0f;

    ~MeshRenderer() override;

    // The material this renderer draws with, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Shares `material`; a copy made earlier by material() is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (or of a default
    // white material when there is none), named "<name> (Instance)"; changing it changes no
    // other renderer. Later calls return the same copy.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer of an active object, in enabling order.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    void Unregister();
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool registered_ = false;
    // Place in the registry. A renderer that leaves it leaves a hole there, closed up (order
    // kept) when the list is next asked for, so unloading a board of thousands of tiles is
    // linear, not quadratic.
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
