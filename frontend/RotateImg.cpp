// RotateImg: adds this frame's share of the spin to the image's local rotation.
// Frame time comes from the runtime; the image is looked up once, at scene start.
#include "frontend/RotateImg.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

void RotateImg::Start() {
    img = GetComponent<platform::Sprite>();
    if (!img) platform::Log("RotateImg", "no image on \"" + object().name() + "\"; nothing spins");
}

void RotateImg::Update() {
    if (!img) return;
    img->transform().Rotate(axis * (speed * runtime().time().deltaTime()), platform::Space::Self);
}

}  // namespace tumbrix
