// KeyboardControl: key presses turned into the same calls the play scene's controls make.
#include "play/KeyboardControl.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"

namespace tumbrix {
namespace {

bool Shown(const platform::SceneObject* panel) {
    return panel != nullptr && panel->activeSelf();
}
bool TakesPresses(const platform::Button* button) {
    return button != nullptr && button->TakesPresses();
}

}  // namespace

void KeyboardControl::Start() {
    TUMBRIX_ASSERT(game != nullptr, "KeyboardControl needs game (the GameManager) set in the scene");
    TUMBRIX_ASSERT(menus != nullptr, "KeyboardControl needs menus (the GUI_Manager) set in the scene");
    TUMBRIX_ASSERT(view != nullptr, "KeyboardControl needs view (the main camera) set in the scene");
}

bool KeyboardControl::AnyKeyDown(std::string_view a, std::string_view b) const {
    const platform::InputState& keys = platform::Input::Current().state;
    return keys.GetKeyDown(a) || keys.GetKeyDown(b);
}

int KeyboardControl::BoardDirection(int screenDirection) const {
    // The board direction nearest to the camera's forward, flattened onto the board, is "up";
    // the others follow clockwise as the direction codes do (up, right, down, left).
    const glm::vec3 f = view->transform().forward();
    int up = 0;
    if (std::fabs(f.z) >= std::fabs(f.x)) {
        up = f.z >= 0.0f ? 0 : 2;
    } else {
        up = f.x > 0.0f ? 1 : 3;
    }
    return (up + screenDirection) % 4;
}

void KeyboardControl::Update() {
    if (platform::Input::Current().state.BackKeyDown()) OnEscape();
    if (!game->hasBoard()) return;

    const platform::InputState& keys = platform::Input::Current().state;
    if (keys.GetKeyDown("r") && TakesPresses(menus->restartButton)) menus->OnClickRestartButton();
    if (keys.GetKeyDown("m") && TakesPresses(menus->mapButton)) menus->OnClickShowmap();
    if (keys.GetKeyDown("h") && TakesPresses(menus->homeButton)) menus->OnClickHomeButton();

    // One roll request per key press; the driver refuses it while paused.
    if (AnyKeyDown("up", "w")) game->Roll(BoardDirection(0));
    if (AnyKeyDown("right", "d")) game->Roll(BoardDirection(1));
    if (AnyKeyDown("down", "s")) game->Roll(BoardDirection(2));
    if (AnyKeyDown("left", "a")) game->Roll(BoardDirection(3));
}

void KeyboardControl::OnEscape() {
    if (!game->hasBoard()) {
        runtime().LoadScene("MainMenu");  // the notice's own control does the same
        return;
    }
    // Close whatever is open, as its no / return control would; otherwise open the options.
    if (Shown(menus->OptionMenu)) {
        menus->OnClickOptionReturnButton();
    } else if (Shown(menus->RestartMenu)) {
        menus->OnClickRestartNoButton();
    } else if (Shown(menus->mapBackButton)) {
        menus->OnClickHidemap();
    } else if (Shown(menus->solutionCompletedMenu)) {
        menus->OnClickPlaySolutionCompletedConfirmed();
    } else if (TakesPresses(menus->optionButton)) {
        // Only while the options button itself would take a press: not during a replay, not on
        // the level-complete or set-completed panels.
        menus->OnClickOptionButton();
    }
}

}  // namespace tumbrix
