// OtherGamesButton: one button that shows another of the maker's games, drawn at random from its
// grid each time it is shown, and opens that game's store page through the device manager when
// tapped (on the device; off it nothing opens). Relies on promotion/PromotionSettings.h for the
// grid it starts with and on DeviceCallManager; the button binds its own click.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace platform {
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class OtherGamesButton : public platform::Component {
public:
    // --- set in the scene (label and button are required) ---
    platform::SceneObject* label = nullptr;  // shown when the button is made
    platform::Sprite* button = nullptr;      // on its own object (a child), with a platform::Button
    std::string currentGameName;             // this game's sprite name in the grid; never shown
    // Rows of [icon sprite name, Android package id]; starts as the promotion settings' grid.
    // A scene that empties it gets a hidden button.
    std::vector<std::array<std::string, 2>> gameLink;

    // --- state ---
    int index = 0;  // the row on show

    OtherGamesButton();

    // The button's click: OpenLink(index).
    void OnClickButton();
    // The device manager opens the store page of row linkIndex's package id.
    void OpenLink(int linkIndex);

    void Awake() override;
    // Draws a row other than currentGameName's and shows it on the button. With no such row
    // (every row is this game) the button stays hidden.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tumbrix
