// Placeholder scenes: a camera for the background, a UI root with a title, one line of text and
// a column of buttons that load other scenes by name.
#include "scenes/Placeholders.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace tumbrix {
namespace {

// Turns a title, a line of text and a list of these links into a complete scene, with one button
// for each link. BuildPlaceholder does the work inside a single Build call, and the public
// function only supplies the texts and targets. A further placeholder needs no more than another
// such call.
struct Link {
  std::string caption;
  std::string scene;
};

// The box is one line high, 1.5 times the font size (56 gives 84), and 900 wide. The label is
// returned so that a caller can fit it to a smaller place, as the button captions do.
platform::Label* AddLabel(platform::Runtime& runtime, platform::SceneObject& parent, std::string name, float y,
                          std::string text, int fontSize, glm::vec4 colour) {
  platform::SceneObject* obj = runtime.CreateObject(std::move(name), &parent.transform());
  obj->transform().SetLocalPosition({0.0f, y, 0.0f});
  auto* label = obj->AddComponent<platform::Label>();
  label->SetText(std::move(text));
  label->fontSize = fontSize;
  label->size = {900.0f, static_cast<float>(fontSize) * 1.5f};
  label->color = colour;
  return label;
}

void BuildPlaceholder(platform::Runtime& runtime, const std::string& title, const std::string& coming,
                      const std::vector<Link>& links) {
  runtime.Build([&] {
    platform::SceneObject* cameraObject = runtime.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.16f, 0.26f, 1.0f};
    camera->taggedMain = true;

    platform::SceneObject* root = runtime.CreateObject("UI Root");
    root->AddComponent<platform::UIRoot>();
    AddLabel(runtime, *root, "Title", 200.0f, title, 56, {0.93f, 0.87f, 0.72f, 1.0f});
    AddLabel(runtime, *root, "Coming", 120.0f, coming, 26, {0.85f, 0.90f, 0.95f, 1.0f});

    // Buttons run downward in steps of 96, so faces 76 high stay 20 apart: 10, -86, -182. An empty
    // list simply gives no buttons.
    float y = 10.0f;
    for (const Link& link : links) {
      platform::SceneObject* obj = runtime.CreateObject("Button " + link.caption, &root->transform());
      obj->transform().SetLocalPosition({0.0f, y, 0.0f});
      auto* face = obj->AddComponent<platform::Sprite>();
      face->spriteName = "button";
      face->type = platform::SpriteType::Sliced;
      // The outer 20 units keep their shape when the picture is stretched to the button's size.
      face->border = {20.0f, 20.0f, 20.0f, 20.0f};
      face->size = {300.0f, 76.0f};
      face->color = {0.98f, 0.72f, 0.30f, 1.0f};
      face->depth = 1;
      auto* button = obj->AddComponent<platform::Button>();
      platform::Runtime* rt = &runtime;
      // The scene name is copied into the handler, because the list of links is gone by the time
      // of a click. The runtime is held by pointer and has to outlive the button.
      button->onClick = [rt, scene = link.scene] { rt->LoadScene(scene); };
      platform::Label* caption = AddLabel(runtime, *obj, "Caption", 0.0f, link.caption, 30, {0.12f, 0.10f, 0.08f, 1.0f});
      // Replaces the 900-wide box with one inside the 300 x 76 face; depth 2 puts the text above
      // the face at 1.
      caption->size = {280.0f, 60.0f};
      caption->depth = 2;
      y -= 96.0f;
    }
  });
}

}  // namespace

void BuildMapEditorPlaceholder(platform::Runtime& runtime) {
  BuildPlaceholder(runtime, "Map editor", "The map editor is on its way: paint a board, find its solution, save it.",
                   {{"Main menu", "MainMenu"}});
}

}  // namespace tumbrix
