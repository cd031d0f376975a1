// UI gallery layout: the UI layer's gallery fills the middle of the 640-unit-high root; the
// additions sit at its sides (sizes lower left, languages upper right), clear of the anchored
// marks at the edges.
#include "scenes/UIGallery.h"

#include <string>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetGallery.h"

namespace tumbrix {
namespace {

platform::Label* AddLabel(platform::Runtime& runtime, platform::SceneObject& parent, std::string name,
                          glm::vec2 at, std::string text, int fontSize) {
    platform::SceneObject* obj = runtime.CreateObject(std::move(name), &parent.transform());
    obj->transform().SetLocalPosition({at, 0.0f});
    auto* label = obj->AddComponent<platform::Label>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->size = {220.0f, static_cast<float>(fontSize) * 1.4f};
    return label;
}

// The language after `language`, round the three the game speaks.
std::string_view NextLanguage(std::string_view language) {
    if (language == platform::Localization::kEnglish) return platform::Localization::kChinese1;
    if (language == platform::Localization::kChinese1) return platform::Localization::kChinese2;
    return platform::Localization::kEnglish;
}

}  // namespace

void BuildUIGallery(platform::Runtime& runtime) {
    runtime.Build([&] {
        platform::SceneObject* cameraObject = runtime.CreateObject("Main Camera");
        auto* camera = cameraObject->AddComponent<platform::Camera>();
        camera->clearFlags = platform::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.16f, 0.20f, 0.26f, 1.0f};
        camera->taggedMain = true;

        platform::SceneObject* gallery = platform::BuildWidgetGallery(runtime);

        // Label sizes, smallest to largest, down the empty lower left.
        float y = -50.0f;
        for (int size : {16, 24, 32, 48}) {
            AddLabel(runtime, *gallery, "Label Size " + std::to_string(size), {-470.0f, y},
                     "Size " + std::to_string(size), size);
            y -= static_cast<float>(size) * 1.4f + 12.0f;
        }

        // The three languages down the right column, and the switch between them.
        // Each in its own language's font, whatever the current language, as a language menu does.
        AddLabel(runtime, *gallery, "Label English", {450.0f, 150.0f}, "Rolling block", 28)->fontLanguage =
            platform::Localization::kEnglish;
        AddLabel(runtime, *gallery, "Label Traditional", {450.0f, 105.0f}, "滾動方塊 繁體", 28)
            ->fontLanguage = platform::Localization::kChinese1;
        AddLabel(runtime, *gallery, "Label Simplified", {450.0f, 60.0f}, "滚动方块 简体", 28)->fontLanguage =
            platform::Localization::kChinese2;

        platform::SceneObject* switchObject = runtime.CreateObject("Button Language", &gallery->transform());
        switchObject->transform().SetLocalPosition({450.0f, -60.0f, 0.0f});
        auto* face = switchObject->AddComponent<platform::Sprite>();
        face->spriteName = "button";
        face->type = platform::SpriteType::Sliced;
        face->border = {16.0f, 16.0f, 16.0f, 16.0f};
        face->size = {200.0f, 64.0f};
        face->depth = 1;
        auto* button = switchObject->AddComponent<platform::Button>();
        platform::Label* caption = AddLabel(runtime, *switchObject, "Caption", {0.0f, 0.0f},
                                            std::string(platform::Localization::Current().language()), 24);
        caption->size = {180.0f, 40.0f};
        caption->depth = 2;
        caption->color = {0.1f, 0.1f, 0.1f, 1.0f};
        button->onClick = [caption] {
            platform::Localization& localization = platform::Localization::Current();
            localization.SetLanguage(NextLanguage(localization.language()));
            caption->SetText(std::string(localization.language()));
        };
    });
}

}  // namespace tumbrix
