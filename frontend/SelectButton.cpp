// Level button: the locked look is the template's own; only an unlocked level changes the
// picture, the number's place and size, and enables the press.
#include "frontend/SelectButton.h"

#include <string>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {

void SelectButton::Setup(int score, int buttonNumber, bool finished) {
    number = buttonNumber;
    if (label != nullptr) label->SetText(std::to_string(number));
    if (finishedMark != nullptr) finishedMark->SetActive(finished && score >= 0);
    if (score < 0 || score > 3) return;
    if (label != nullptr) {
        if (score == 0) label->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        label->fontSize = 60;
    }
    // ".jpg" is part of the sprite's name in the atlas; no file is read.
    const std::string name = "SelectButton-" + std::to_string(score) + ".jpg";
    if (buttonImage != nullptr) buttonImage->spriteName = name;
    if (button != nullptr) {
        button->SetNormalSprite(name);
        button->SetIsEnabled(true);
    }
}

void SelectButton::OnButtonClick() {
    if (target != nullptr) target->SendMessage("OnButtonClick", number);
}

}  // namespace tumbrix
