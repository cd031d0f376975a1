// KeyboardControl: key presses turned into the same calls the play scene's controls make.
#include "play/KeyboardControl.h"

#include <array>
#include <cmath>

#include "levels/TestPlay.h"
#include "platform/input/Input.h"
#include "platform/input/KeyChord.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "play/CameraControl.h"
#include "play/GUI_Manager.h"
#include "play/GameManager.h"
#include "play/ReplayControls.h"

namespace tumbrix {
namespace {

bool Shown(const platform::SceneObject* panel) {
    return panel != nullptr && panel->activeSelf();
}
bool TakesPresses(const platform::Button* button) {
    return button != nullptr && button->TakesPresses();
}
constexpr std::size_t kActionCount = std::size_t(PlayAction::ReplaySlower) + 1;

}  // namespace

void KeyboardControl::Start() {
    TUMBRIX_ASSERT(game != nullptr, "KeyboardControl needs game (the GameManager) set in the scene");
    TUMBRIX_ASSERT(menus != nullptr, "KeyboardControl needs menus (the GUI_Manager) set in the scene");
    TUMBRIX_ASSERT(view != nullptr, "KeyboardControl needs view (the main camera) set in the scene");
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
    const platform::InputState& keys = platform::Input::Current().state;
    // One action per frame, however many of its rows went down (Up and W, a key and the pad).
    std::array<bool, kActionCount> done{};
    for (const KeyBinding& row : PlayKeyBindings()) {
        const bool on = row.held ? platform::ChordHeld(keys, row.key, row.modifier)
                                 : platform::ChordDown(keys, row.key, row.modifier);
        bool& once = done[std::size_t(row.action)];
        if (!on || once) continue;
        once = true;
        Act(row.action);
    }
}

void KeyboardControl::Act(PlayAction action) {
    if (action == PlayAction::Options) {
        OnEscape();
        return;
    }
    if (!game->hasBoard()) return;
    const float dt = runtime().time().deltaTime();
    switch (action) {
        case PlayAction::RollAway:
        case PlayAction::RollRight:
        case PlayAction::RollTowards:
        case PlayAction::RollLeft:
            // One roll request per press; the driver refuses it while paused.
            game->Roll(BoardDirection(int(action) - int(PlayAction::RollAway)));
            break;
        case PlayAction::Undo:
            game->Undo();
            break;
        case PlayAction::Hint:
            game->Hint();
            break;
        case PlayAction::Restart:
            if (TakesPresses(menus->restartButton)) menus->OnClickRestartButton();
            break;
        case PlayAction::Map:
            if (Shown(menus->mapBackButton)) {
                menus->OnClickHidemap();
            } else if (TakesPresses(menus->mapButton)) {
                menus->OnClickShowmap();
            }
            break;
        case PlayAction::Home:
            if (TakesPresses(menus->homeButton)) menus->OnClickHomeButton();
            break;
        case PlayAction::OrbitLeft:
        case PlayAction::OrbitRight:
            if (!game->paused())
                game->main->ChangeAngle((action == PlayAction::OrbitRight ? 1.0f : -1.0f) * kOrbitRate * dt,
                                        false);
            break;
        case PlayAction::ZoomIn:
        case PlayAction::ZoomOut:
            // ChangeZoom narrows the view by (delta - 1) x 15 degrees.
            if (!game->paused())
                game->main->ChangeZoom(
                    1.0f + (action == PlayAction::ZoomIn ? 1.0f : -1.0f) * kZoomRate * dt / 15.0f, false);
            break;
        case PlayAction::ReplayPause:
        case PlayAction::ReplayBack:
        case PlayAction::ReplayForward:
        case PlayAction::ReplayFaster:
        case PlayAction::ReplaySlower:
            if (ReplayControls* replay = game->replayControls; replay != nullptr && replay->running()) {
                if (action == PlayAction::ReplayPause) replay->TogglePause();
                if (action == PlayAction::ReplayBack) replay->StepBack();
                if (action == PlayAction::ReplayForward) replay->StepForward();
                if (action == PlayAction::ReplayFaster) replay->Faster();
                if (action == PlayAction::ReplaySlower) replay->Slower();
            }
            break;
        case PlayAction::Options:
            break;
    }
}

void KeyboardControl::OnEscape() {
    if (!game->hasBoard()) {
        runtime().LoadScene(TestPlay::ExitScene("MainMenu"));  // as the notice's own control does
        return;
    }
    // Close whatever is open, as its no / return control would; otherwise open the options.
    if (Shown(menus->keyHelpPanel)) {
        menus->OnClickKeyHelpCloseButton();
    } else if (Shown(menus->OptionMenu)) {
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
