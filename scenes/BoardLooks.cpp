// Board and water looks shared by the scene builders: see BoardLooks.h.
#include "scenes/BoardLooks.h"

#include <utility>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "play/WaterAction.h"

namespace tumbrix::scenes {

using platform::Runtime;
using platform::SceneObject;

std::shared_ptr<platform::Material> Solid(std::string name, glm::vec4 colour) {
    auto m = std::make_shared<platform::Material>();
    m->name = std::move(name);
    m->color = colour;
    return m;
}

std::shared_ptr<platform::Material> Translucent(std::string name, glm::vec4 colour) {
    auto m = Solid(std::move(name), colour);
    m->transparent = true;
    return m;
}

platform::MeshRenderer* AddBox(SceneObject& obj, const std::shared_ptr<platform::Material>& material) {
    auto* r = obj.AddComponent<platform::MeshRenderer>();
    r->mesh = platform::MeshKind::Cube;
    r->SetSharedMaterial(material);
    return r;
}

SceneObject* BuildWater(Runtime& rt) {
    constexpr float kWaterDepth = 0.9f;   // below the block's plane; the tiles' sides show above it
    constexpr float kPlaneScale = 40.0f;  // the plane mesh is 10 x 10: 400 units across
    SceneObject* water = rt.CreateObject("WaterPlane");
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
    for (const auto& layer : layers) {
        material->SetTexture(layer.property, platform::TextureRef{layer.texture, 0});
        material->SetTextureScale(layer.property, glm::vec2(layer.repeat));
    }
    renderer->SetSharedMaterial(material);
    auto* collider = water->AddComponent<platform::BoxCollider>();
    collider->center = {0.0f, kWaterDepth, 0.0f};
    collider->size = {10.0f, 0.0f, 10.0f};
    auto* action = water->AddComponent<WaterAction>();
    action->texture1Speed = {0.12f, 0.07f};
    action->texture2Speed = {-0.08f, 0.05f};
    action->bumpMap1Speed = {0.15f, -0.10f};
    action->bumpMap2Speed = {-0.11f, -0.13f};
    action->distort1Speed = {0.05f, 0.06f};
    return water;
}

}  // namespace tumbrix::scenes
