// SelectButton: one level button of the level pages. Shows its 1-based level number; an unlocked
// level gets the star picture of its best score ("SelectButton-0.jpg" .. "-3.jpg") and can be
// pressed, which sends "OnButtonClick" with the number to `target`. Relies on the widgets set by
// the template; the template itself is the locked look. Presses come from the button's rectangle
// (the UI's hit test), so a locked button is one whose Button is disabled, not a collider.
#pragma once

#include "platform/runtime/Component.h"

namespace platform {
class Button;
class Label;
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class SelectButton : public platform::Component {
public:
    platform::Sprite* buttonImage = nullptr;
    platform::Button* button = nullptr;  // disabled in the template: locked
    platform::Label* label = nullptr;
    platform::SceneObject* target = nullptr;
    // Optional: the mark of a finished level (a tick in the tile's corner), hidden otherwise.
    platform::SceneObject* finishedMark = nullptr;
    int number = 0;  // 1-based level number

    // score -1: locked, the template's look stays and the button takes no press. 0..3: unlocked
    // with that many stars; 0 moves the number to the button's centre. `finished` shows the
    // finished mark, so a level finished without a star looks finished too.
    void Setup(int score, int buttonNumber, bool finished = false);
    // The button's press: the named message "OnButtonClick" with `number` to `target`.
    void OnButtonClick();
};

}  // namespace tumbrix
