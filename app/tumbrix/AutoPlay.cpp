// AutoPlay: a small state machine, one step per frame. Drags start on the block's body (its
// centre on the screen) and end where the board point under the start, moved two cells in the
// roll's direction, shows on the screen: far enough to roll during the drag with the mouse
// (1 cell) and with a finger (1.5 cells).
#include "app/tumbrix/AutoPlay.h"

#include <string>
#include <utility>
#include <variant>

#include "core/MapData.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "play/CameraControl.h"
#include "play/CubeAction.h"
#include "play/GUI_Manager.h"
#include "play/GameCompleted.h"
#include "play/GameManager.h"

namespace tumbrix::app {
namespace {

// Plays a stored path by turning each direction into a press, a drag and a release, one step per
// call of NextFrame. After WaitForLevel, the phases Settle, Drag and WaitRoll repeat for each
// roll; WaitPanel and WaitReveal then follow the level's completion. Settle stores the gesture's
// end points and the move count, which Drag and WaitRoll use in later frames. Success and failure
// both end in Finish, which sets the exit code and asks the runtime to quit.
constexpr int kDragFrames = 8;
constexpr float kDragCells = 2.0f;
// How long each wait may take, in game time (a --fixed-dt of 0.0004 s runs 250 frames per roll).
constexpr double kStartTimeout = 10.0;
// Counted from the release of the drag, since entering WaitRoll restarts the clock.
constexpr double kRollTimeout = 4.0;
constexpr double kPanelTimeout = 4.0;
constexpr double kRevealTail = 0.7;  // the reveal's last wait (0.6 s) and a little more
// The down, move and up events carry the same id, which makes them one touch.
constexpr platform::TouchId kFinger = 7;

const char* DirectionName(int code) {
    switch (code) {
        case kDirUp:
            return "up";
        case kDirRight:
            return "right";
        case kDirDown:
            return "down";
        case kDirLeft:
            return "left";
        default:
            return "?";
    }
}

// One cell in world space: up on the board is +z and right is +x. Any code other than up, right or
// down counts as left.
glm::vec3 BoardStep(int code) {
    switch (code) {
        case kDirUp:
            return {0.0f, 0.0f, 1.0f};
        case kDirRight:
            return {1.0f, 0.0f, 0.0f};
        case kDirDown:
            return {0.0f, 0.0f, -1.0f};
        default:
            return {-1.0f, 0.0f, 0.0f};
    }
}

// Where the camera's ray through `pixel` meets the block's plane y = 0 (the plane drags are
// measured on), or the pixel's own point when the ray runs parallel to it.
glm::vec3 OnBoardPlane(const platform::Camera& camera, glm::vec2 pixel) {
    const platform::Ray ray = camera.ScreenPointToRay(pixel);
    if (ray.direction.y == 0.0f) return ray.origin;
    // Solves origin.y + t * direction.y = 0. From a height of 10 with a direction y of -0.5, t is
    // 20. The test above keeps a level ray from dividing by zero.
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

}  // namespace

// Ends the run but not the caller, so each call in NextFrame is followed by a return.
void AutoPlay::Fail(platform::Runtime& runtime, const std::string& why) {
    std::fprintf(out_, "autoplay: %s\n", why.c_str());
    Finish(runtime, 1);
}

// Phase::Done makes later NextFrame calls do nothing, in case more frames run before the quit
// takes effect. The flush pushes out the lines printed so far.
void AutoPlay::Finish(platform::Runtime& runtime, int code) {
    std::fflush(out_);
    exitCode_ = code;
    phase_ = Phase::Done;
    runtime.RequestQuit();
}

// A button event has no position of its own, so the mouse is moved to the spot first. A touch
// event carries its position.
void AutoPlay::PointerDown(glm::vec2 at, std::vector<platform::InputEvent>& events) {
    if (touch_) {
        events.emplace_back(platform::TouchDownEvent{kFinger, at});
    } else {
        events.emplace_back(platform::PointerMoveEvent{at});
        events.emplace_back(platform::ButtonDownEvent{platform::PointerButton::Primary});
    }
}

void AutoPlay::PointerMove(glm::vec2 at, std::vector<platform::InputEvent>& events) {
    if (touch_) {
        events.emplace_back(platform::TouchMoveEvent{kFinger, at});
    } else {
        events.emplace_back(platform::PointerMoveEvent{at});
    }
}

void AutoPlay::PointerUp(glm::vec2 at, std::vector<platform::InputEvent>& events) {
    if (touch_) {
        events.emplace_back(platform::TouchUpEvent{kFinger, at});
    } else {
        // The pointer reaches the end point before the button goes up, so the release counts
        // there.
        events.emplace_back(platform::PointerMoveEvent{at});
        events.emplace_back(platform::ButtonUpEvent{platform::PointerButton::Primary});
    }
}

void AutoPlay::NextFrame(platform::Runtime& runtime, std::vector<platform::InputEvent>& events) {
    if (phase_ == Phase::Done) return;
    const double now = runtime.time().timeAsDouble();
    if (phaseBegan_ < 0.0) phaseBegan_ = now;
    const double waited = now - phaseBegan_;
    const auto nextPhase = [&](Phase phase) {
        phase_ = phase;
        phaseBegan_ = now;
    };
    GameManager* game =
        runtime.activeSceneName() == "GameScene" ? runtime.FindComponent<GameManager>() : nullptr;
    if (game == nullptr || !game->started()) {
        if (waited > kStartTimeout) Fail(runtime, "the play scene did not start");
        return;
    }
    CubeAction* cube = game->playerCube;
    GUI_Manager* gui = game->menuControl;
    const platform::Camera* camera = platform::Camera::main();
    const std::vector<std::int32_t>& path = game->map.path;

    switch (phase_) {
        case Phase::WaitForLevel: {
            if (!game->hasBoard()) {
                Fail(runtime, "no level to play (the log names the file and the problem)");
                return;
            }
            const LevelControl* progress = LevelControl::Instance();
            if (!progress->playerLevel.empty())
                std::fprintf(out_, "autoplay: my level \"%s\", %zu rolls stored\n",
                             progress->playerLevel.c_str(), path.size());
            else
                std::fprintf(out_, "autoplay: %s level %d, %zu rolls stored\n",
                             std::string(MapName::Folder(progress->difficultType)).c_str(),
                             progress->currentLevel, path.size());
            // A phone: no mouse, so touch input reads the finger as a touch-screen finger.
            if (touch_) events.emplace_back(platform::MousePresentEvent{false});
            nextPhase(Phase::Settle);
            return;
        }
        case Phase::Settle: {
            if (game->main->isGoingToHome || cube->isRotating) return;
            if (next_ >= path.size()) {
                nextPhase(Phase::WaitPanel);
                return;
            }
            const platform::Transform* body = cube->transform().Find("CubeImage");
            if (body == nullptr || camera == nullptr) {
                Fail(runtime, "the block or the camera is missing");
                return;
            }
            from_ = glm::vec2(camera->WorldToScreenPoint(body->position()));
            const glm::vec3 ground = OnBoardPlane(*camera, from_);
            to_ = glm::vec2(camera->WorldToScreenPoint(ground + BoardStep(path[next_]) * kDragCells));
            countBefore_ = game->stepCount;
            PointerDown(from_, events);
            dragFrame_ = 0;
            nextPhase(Phase::Drag);
            return;
        }
        case Phase::Drag: {
            ++dragFrame_;
            const glm::vec2 at = from_ + (to_ - from_) * (float(dragFrame_) / float(kDragFrames));
            if (dragFrame_ < kDragFrames) {
                PointerMove(at, events);
            } else {
                PointerUp(to_, events);
                nextPhase(Phase::WaitRoll);
            }
            return;
        }
        case Phase::WaitRoll: {
            if (game->stepCount == countBefore_ || cube->isRotating) {
                if (waited > kRollTimeout)
                    Fail(runtime, "roll " + std::to_string(next_ + 1) + " (" + DirectionName(path[next_]) +
                                      ") was not taken");
                return;
            }
            const CubePosition at = cube->position;
            std::fprintf(out_, "roll %zu/%zu: %s -> (%d, %d, %d)\n", next_ + 1, path.size(),
                         DirectionName(path[next_]), at.x, at.y, at.state);
            ++next_;
            nextPhase(Phase::Settle);
            return;
        }
        case Phase::WaitPanel: {
            if (gui->gameCompletedMenu == nullptr || !gui->gameCompletedMenu->activeSelf()) {
                if (waited > kPanelTimeout) {
                    Fail(runtime,
                         "the level did not complete after " + std::to_string(path.size()) + " rolls");
                }
                return;
            }
            nextPhase(Phase::WaitReveal);
            return;
        }
        case Phase::WaitReveal: {
            const GameCompleted* panel = gui->gameCompletedMenu->GetComponent<GameCompleted>();
            if (panel == nullptr || panel->buttons[2] == nullptr) {
                Fail(runtime, "the level-complete panel has no controls");
                return;
            }
            if (!panel->buttons[2]->activeSelf()) return;
            if (revealEnded_ < 0.0) revealEnded_ = now;
            if (now - revealEnded_ < kRevealTail) return;
            std::fprintf(out_, "completed: %d moves, %d stars\n", panel->current,
                         GameCompleted::StarsFor(panel->current, panel->target));
            Finish(runtime, 0);
            return;
        }
        case Phase::Done:
            return;
    }
}

}  // namespace tumbrix::app
