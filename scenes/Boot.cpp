// Boot scene layout, in the UI root's 640-unit-high space: the badge a little above the centre,
// the name below it.
#include "scenes/Boot.h"

#include <algorithm>

#include "frontend/LoadNextScene.h"
#include "frontend/RotateImg.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "scenes/CaptureObjects.h"
#include "scenes/UIParts.h"

namespace tumbrix {

void BuildBoot(platform::Runtime& runtime) {
    runtime.Build([&] {
        platform::SceneObject* cameraObject = runtime.CreateObject("Main Camera");
        auto* camera = cameraObject->AddComponent<platform::Camera>();
        camera->clearFlags = platform::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.03f, 0.10f, 0.17f, 1.0f};
        camera->taggedMain = true;

        platform::SceneObject* root = runtime.CreateObject("Boot");
        scenes::AddGameUIRoot(*root);
        root->AddComponent<LoadNextScene>()->withDelay = 2.0f;

        platform::SceneObject* picture = runtime.CreateObject("Boot Picture", &root->transform());
        picture->transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
        auto* image = picture->AddComponent<platform::Sprite>();
        image->spriteName = "boot-logo";
        image->size = {360.0f, 360.0f};
        auto* spin = picture->AddComponent<RotateImg>();
        spin->axis = {0.0f, 0.0f, 1.0f};
        spin->speed = kBootSpinSpeed;

        platform::SceneObject* title = runtime.CreateObject("Boot Title", &root->transform());
        title->transform().SetLocalPosition({0.0f, -215.0f, 0.0f});
        auto* name = title->AddComponent<platform::Label>();
        name->SetText("Tumbrix");
        name->fontSize = 56;
        name->size = {400.0f, 70.0f};
        name->color = {0.93f, 0.87f, 0.72f, 1.0f};

        // The picture and the name as laid out for 640 units of height, made smaller where the
        // safe area is shorter (a phone held sideways) and kept in its middle.
        root->AddComponent<platform::ScreenLayout>()->layout = [picture, image, title,
                                                                name](const platform::ScreenShape& shape) {
            const float s = std::min({1.0f, shape.safe.size().y / 640.0f, shape.safe.size().x / 440.0f});
            const glm::vec2 c = shape.safe.centre();
            picture->transform().SetLocalPosition({c.x, c.y + 40.0f * s, 0.0f});
            image->size = glm::vec2(360.0f * s);
            title->transform().SetLocalPosition({c.x, c.y - 215.0f * s, 0.0f});
            name->size = glm::vec2(400.0f, 70.0f) * s;
        };
        scenes::AddScreenCapture(runtime);
    });
}

}  // namespace tumbrix
