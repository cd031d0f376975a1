// Board and water looks shared by the scene builders: see BoardLooks.h.
#include "scenes/BoardLooks.h"

#include <string>
#include <utility>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "play/ObstacleLook.h"
#include "play/WaterAction.h"

namespace tumbrix::scenes {

using platform::Runtime;
using platform::SceneObject;

// Builds the materials, object templates and water plane that board scenes are put together from.
// The small material helpers build on one another, and BoardMaterials::Make uses them to fill one
// set that the templates share. A template is a name and a function that dresses an object handed
// to it, so nothing is created until that function runs. Those functions hold their materials by
// shared pointer, so the BoardMaterials set may go away first, but the ones that create child
// parts hold the Runtime by reference, which has to outlive them. BuildWater creates its object at
// once.
std::shared_ptr<platform::Material> Solid(std::string name, glm::vec4 colour) {
    auto m = std::make_shared<platform::Material>();
    m->name = std::move(name);
    m->color = colour;
    return m;
}

// Changes the new material that Solid has just made, so no other material is affected. The
// colour's alpha matters here: kSelection, with 0.6, lets the board show through.
std::shared_ptr<platform::Material> Translucent(std::string name, glm::vec4 colour) {
    auto m = Solid(std::move(name), colour);
    m->transparent = true;
    return m;
}

// Leaves the object's transform alone, so the box takes whatever scale the object has. The
// returned pointer is for further set-up, as in GoalInset.
platform::MeshRenderer* AddBox(SceneObject& obj, const std::shared_ptr<platform::Material>& material,
                               bool bevelled) {
    auto* r = obj.AddComponent<platform::MeshRenderer>();
    r->mesh = bevelled ? platform::MeshKind::BevelledCube : platform::MeshKind::Cube;
    r->SetSharedMaterial(material);
    return r;
}

namespace {

// The result is still opaque; materials that need blending, such as the goal and the contact
// shades, get their transparent flag afterwards in Make.
std::shared_ptr<platform::Material> Textured(std::string name, glm::vec4 colour, const char* texture) {
    auto m = Solid(std::move(name), colour);
    m->SetTexture("_MainTex", platform::TextureRef{texture, 0});
    return m;
}

// A child of `parent` at `position` with `scale` (and `rotation`), drawn as `mesh`.
SceneObject* Part(Runtime& rt, SceneObject& parent, const char* name, glm::vec3 position, glm::vec3 scale,
                  const std::shared_ptr<platform::Material>& material, platform::MeshKind mesh,
                  glm::vec3 rotation = glm::vec3(0.0f)) {
    // The parent is given at creation, so the local values set next are measured in the parent's
    // space. A scaled parent therefore stretches its parts too, which GoalInset makes use of.
    SceneObject* part = rt.CreateObject(name, &parent.transform());
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalEulerAngles(rotation);
    part->transform().SetLocalScale(scale);
    auto* r = part->AddComponent<platform::MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return part;
}

}  // namespace

BoardMaterials BoardMaterials::Make() {
    BoardMaterials m;
    m.ground = Textured("Ground", kGround, "board-tile");
    m.ground->shadedBevel = 0.06f;  // hundreds of tiles: rounded by shading, not by triangles
    // The tile texture holds 4 x 4 tiles of their own; the tops are mapped by their place on the
    // board, so a tile looks like the tiles four cells away and unlike its neighbours.
    m.ground->SetTextureScale("_MainTex", {0.25f, 0.25f});
    m.obstacle = Textured("Obstacle", kObstacle, "board-crate");
    m.rock = Textured("Rock", kRock, "board-rock");
    // Painted wood worn on its edges: the colour is in the texture.
    m.block = Textured("Block", glm::vec4(1.0f), "block-wood");
    m.blockCore = Solid("Block Seam", kBlockSeam);
    m.blockCap = Textured("Block End", kBlock, "block-cap");
    m.goal = Textured("Goal", kGoal, "goal-inset");
    m.goal->transparent = true;
    m.goal->emission = 1.0f;
    m.goalGlow = Textured("Goal Glow", kGoal, "goal-glow");
    m.goalGlow->transparent = true;
    m.goalGlow->emission = 1.0f;
    // After the other blended things, all its walls in one run.
    m.goalGlow->renderQueue = platform::Material::kQueueTransparent + 50;
    // Clear of the texture's top and bottom rows, which its repeat would blend together.
    m.goalGlow->SetTextureScale("_MainTex", {1.0f, 0.96f});
    m.goalGlow->SetTextureOffset("_MainTex", {0.0f, 0.02f});
    m.selection = Translucent("Selection", kSelection);
    m.selection->emission = 0.4f;
    // A mark behind a standing block (a roll away from the camera) shows through it, fainter.
    m.selection->seenThrough = 0.5f;
    for (auto* shade : {&m.contactEdge, &m.contactCorner}) {
        *shade = Textured(shade == &m.contactEdge ? "Contact Edge" : "Contact Corner", glm::vec4(1.0f),
                          "contact-shade");
        (*shade)->transparent = true;
        (*shade)->SetTextureScale("_MainTex", {0.5f, 1.0f});
    }
    m.contactCorner->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    m.foam = Textured("Foam", glm::vec4(1.0f), "water-foam");
    m.foam->transparent = true;
    m.foam->emission = 0.35f;  // still white in the tiles' shadow
    // On the water, under everything else that blends: drawn first, all of it in one run.
    m.foam->renderQueue = platform::Material::kQueueTransparent - 100;
    return m;
}

platform::ObjectTemplate GroundTile(Runtime& rt, const BoardMaterials& looks) {
    return {"Ground", [&rt, material = looks.ground](SceneObject& copy) {
                // The slab is 0.5 high around 1.25, so it spans 1.0 to 1.5 above the object's
                // origin; with the origin 1.5 below the block's plane, its top comes to 0. On
                // cells one unit apart, a width of 0.96 leaves a groove of 0.04, and the join
                // reach below is half of that.
                SceneObject* tile = Part(rt, copy, "Tile", {0.0f, 1.25f, 0.0f}, {0.96f, 0.5f, 0.96f},
                                         material, platform::MeshKind::Cube);
                // Beside another tile it reaches to the middle of the groove between them.
                tile->GetComponent<platform::MeshRenderer>()->joinReach = 0.02f;
            }};
}

platform::ObjectTemplate ObstacleBox(Runtime& rt, const BoardMaterials& looks) {
    return {"Box", [&rt, crate = looks.obstacle, rock = looks.rock](SceneObject& copy) {
                Part(rt, copy, "Crate", {0.0f, 0.0f, 0.0f}, {0.9f, 1.0f, 0.9f}, crate,
                     platform::MeshKind::BevelledCube);
                // Resting on the tile (the copy's middle is half a cell up), broader than high.
                Part(rt, copy, "Rock", {0.0f, -0.5f + 0.36f, 0.0f}, {0.86f, 0.72f, 0.8f}, rock,
                     platform::MeshKind::BevelledCube, {0.0f, 20.0f, 0.0f});
                copy.AddComponent<ObstacleLook>();
            }};
}

platform::ObjectTemplate BlockBody(Runtime& rt, int length, const BoardMaterials& looks, bool touchable) {
    return {"Cube" + std::to_string(length), [&rt, length, looks, touchable](SceneObject& copy) {
                if (touchable) copy.AddComponent<platform::BoxCollider>()->size = {float(length), 1.0f, 1.0f};
                const float n = float(length);
                // The dark core shows in the grooves between the cells. It stays inside the cells'
                // bevels (their chamfer passes 0.447 from a cell's axis at the edges), or its edges
                // poke through them as a dotted dark line.
                Part(rt, copy, "Core", {0.0f, 0.0f, 0.0f}, {n - 0.14f, 0.86f, 0.86f}, looks.blockCore,
                     platform::MeshKind::Cube);
                for (int i = 0; i < length; ++i) {
                    Part(rt, copy, "Cell", {float(i) - (n - 1.0f) * 0.5f, 0.0f, 0.0f}, glm::vec3(0.96f),
                         looks.block, platform::MeshKind::BevelledCube);
                }
                // The end faces' rings sit just outside the flat of the end cells' faces.
                const float end = (n - 1.0f) * 0.5f + 0.48f + 0.002f;
                Part(rt, copy, "End", {end, 0.0f, 0.0f}, {0.8f, 0.8f, 1.0f}, looks.blockCap,
                     platform::MeshKind::Quad, {0.0f, -90.0f, 0.0f});
                Part(rt, copy, "End", {-end, 0.0f, 0.0f}, {0.8f, 0.8f, 1.0f}, looks.blockCap,
                     platform::MeshKind::Quad, {0.0f, 90.0f, 0.0f});
            }};
}

platform::ObjectTemplate GoalInset(Runtime& rt, const BoardMaterials& looks) {
    return {"Goal", [&rt, material = looks.goal, glow = looks.goalGlow](SceneObject& copy) {
                auto* holder = AddBox(copy, material);
                // The fade changes this renderer's own material: make it now and draw the inset
                // with it. The stretched box itself is not drawn.
                holder->material();
                holder->SetEnabled(false);
                // Face up, on the bottom of the box (the tile's top), a hair above it.
                Part(rt, copy, "Inset", {0.0f, -0.497f, 0.0f}, {0.9f, 0.9f, 1.0f}, holder->sharedMaterial(),
                     platform::MeshKind::Quad, {90.0f, 0.0f, 0.0f});
                // The rim's light: a wall on each side of the inset, a quarter of the box high (a cell's
                // quarter for a lying goal, more for a standing one), each drawn facing out and facing in.
                constexpr float kRim = 0.42f, kHigh = 0.25f;  // inside the recess's lip
                const struct {
                    glm::vec3 at;
                    float turn;  // about the vertical: the quad's face (its -z) turned outwards
                    float width;
                } walls[] = {{{0.0f, 0.0f, -kRim}, 0.0f, 2.0f * kRim},
                             {{kRim, 0.0f, 0.0f}, 270.0f, 2.0f * kRim},
                             {{0.0f, 0.0f, kRim}, 180.0f, 2.0f * kRim},
                             {{-kRim, 0.0f, 0.0f}, 90.0f, 2.0f * kRim}};
                for (const auto& wall : walls) {
                    for (const float facing : {0.0f, 180.0f}) {
                        Part(rt, copy, "Glow", wall.at + glm::vec3(0.0f, -0.5f + 0.5f * kHigh, 0.0f),
                             {wall.width, kHigh, 1.0f}, glow, platform::MeshKind::Quad,
                             {0.0f, wall.turn + facing, 0.0f});
                    }
                }
            }};
}

// No scale is set here: the mark is a unit box until the copy is scaled.
platform::ObjectTemplate SelectionMark(const BoardMaterials& looks) {
    return {"Selection", [material = looks.selection](SceneObject& copy) { AddBox(copy, material, true); }};
}

SceneObject* BuildWater(Runtime& rt) {
    constexpr float kWaterDepth = 0.9f;   // below the block's plane; the tiles' sides show above it
    constexpr float kPlaneScale = 40.0f;  // the plane mesh is 10 x 10: 400 units across
    SceneObject* water = rt.CreateObject("WaterPlane");
    // The y scale stays 1 so that heights under this object are true units; the collider's offset
    // below relies on it.
    water->transform().SetPosition({10.0f, -kWaterDepth, 10.0f});
    water->transform().SetLocalScale({kPlaneScale, 1.0f, kPlaneScale});
    auto* renderer = water->AddComponent<platform::MeshRenderer>();
    renderer->mesh = platform::MeshKind::Plane;
    auto material = Solid("Water", kWater);
    const struct {
        const char* property;
        const char* texture;
        float repeat;
    } layers[] = {
        {"_Texture1", "water-colour1", 26.0f},         {"_Texture2", "water-colour2", 17.0f},
        {"_BumpMap1", "water-bump1", 34.0f},           {"_BumpMap2", "water-bump2", 21.0f},
        {"_DistortionMap", "water-distortion", 12.0f},
    };
    // The repeats within each pair (26 and 17, 34 and 21) share no common factor, so the tiling of
    // two paired layers does not line up again inside the plane.
    for (const auto& layer : layers) {
        material->SetTexture(layer.property, platform::TextureRef{layer.texture, 0});
        material->SetTextureScale(layer.property, glm::vec2(layer.repeat));
    }
    renderer->SetSharedMaterial(material);
    auto* collider = water->AddComponent<platform::BoxCollider>();
    // Lifts the collider back up by the water's depth: -0.9 + 0.9 = 0, the block's plane. Its size
    // is scaled with the object, 10 x 40 = 400 units each way, and its height of 0 makes it a flat
    // sheet. A change to kWaterDepth moves the water but not this sheet.
    collider->center = {0.0f, kWaterDepth, 0.0f};
    collider->size = {10.0f, 0.0f, 10.0f};
    // In each pair the two x speeds have opposite signs, so the layers slide across each other
    // instead of drifting as one picture.
    auto* action = water->AddComponent<WaterAction>();
    action->texture1Speed = {0.12f, 0.07f};
    action->texture2Speed = {-0.08f, 0.05f};
    action->bumpMap1Speed = {0.15f, -0.10f};
    action->bumpMap2Speed = {-0.11f, -0.13f};
    action->distort1Speed = {0.05f, 0.06f};
    return water;
}

}  // namespace tumbrix::scenes
