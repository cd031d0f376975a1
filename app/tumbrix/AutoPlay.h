// AutoPlay: plays the current level's stored solution the way a player does, for --autoplay:
// for each roll a press on the block, a drag across the board in the roll's direction and a
// release, as input events handed to the backend before each frame (mouse, or a finger with
// --touch). Prints one line per roll and, once the level-complete panel's reveal has ended,
// "completed: MOVES moves, STARS stars". Relies on the play scene's components to read where
// the block is; it never calls them, so every roll goes through touch input like a player's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputEvent.h"

namespace platform {
class Runtime;
}

namespace tumbrix::app {

class AutoPlay {
public:
    explicit AutoPlay(bool touch, std::FILE* out = stdout) : touch_(touch), out_(out) {}

    // Appends the events of the next frame, judged from the scene as it stands now (between
    // frames). Asks the runtime to quit once done.
    void NextFrame(platform::Runtime& runtime, std::vector<platform::InputEvent>& events);

    bool finished() const { return phase_ == Phase::Done; }
    // 0: the level was completed; 1: it was not (no level, a roll not taken, no completion).
    int exitCode() const { return exitCode_; }

private:
    enum class Phase { WaitForLevel, Settle, Drag, WaitRoll, WaitPanel, WaitReveal, Done };

    void Fail(platform::Runtime& runtime, const std::string& why);
    void Finish(platform::Runtime& runtime, int code);
    void PointerDown(glm::vec2 at, std::vector<platform::InputEvent>& events);
    void PointerMove(glm::vec2 at, std::vector<platform::InputEvent>& events);
    void PointerUp(glm::vec2 at, std::vector<platform::InputEvent>& events);

    bool touch_;
    std::FILE* out_;
    Phase phase_ = Phase::WaitForLevel;
    int exitCode_ = 1;
    std::size_t next_ = 0;      // index of the next roll in the path
    double phaseBegan_ = -1.0;  // game time at which the current phase began (waits count game time)
    int dragFrame_ = 0;
    std::int32_t countBefore_ = 0;  // the move count before the press
    glm::vec2 from_{0.0f}, to_{0.0f};
    double revealEnded_ = -1.0;  // game time at which the last control showed
};

}  // namespace tumbrix::app
