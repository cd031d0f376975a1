// WaterAction: absolute texture offsets from the game's running time, set every frame.
#include "play/WaterAction.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"

namespace tumbrix {

void WaterAction::Start() {
    auto* renderer = GetComponent<platform::MeshRenderer>();
    TUMBRIX_ASSERT(renderer != nullptr, "WaterAction needs a MeshRenderer on its own object");
    material_ = &renderer->material();
    texture1Speed /= 10.0f;
    texture2Speed /= 10.0f;
    bumpMap1Speed /= 10.0f;
    bumpMap2Speed /= 10.0f;
    distort1Speed /= 10.0f;
}

void WaterAction::Update() {
    // Offsets follow the game's time since it started, not since the scene did, and are never
    // wrapped: the water textures repeat.
    const float t = runtime().time().time();
    texture1UV = t * texture1Speed;
    texture2UV = t * texture2Speed;
    bumpMap1UV = t * bumpMap1Speed;
    bumpMap2UV = t * bumpMap2Speed;
    distort1UV = t * distort1Speed;
    material_->SetTextureOffset("_Texture1", texture1UV);
    material_->SetTextureOffset("_Texture2", texture2UV);
    material_->SetTextureOffset("_BumpMap1", bumpMap1UV);
    material_->SetTextureOffset("_BumpMap2", bumpMap2UV);
    material_->SetTextureOffset("_DistortionMap", distort1UV);
}

}  // namespace tumbrix
