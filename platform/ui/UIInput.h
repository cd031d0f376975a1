// UIInput: routes pointer and touch presses to buttons and tells whether the UI took a press, so
// the game can leave a touch that landed on a button alone. The backend (or a test) owns one and
// feeds it screen pixels (origin bottom-left) with a pointer or finger id. Relies on the Button
// registry; keeps no pointer to a button across calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>

namespace platform {

class Button;

// A press goes to the topmost button under it that takes presses (depth decides; see Widget);
// releasing it over the same button, while that button still takes presses, clicks it.
class UIInput {
public:
    static constexpr std::size_t kMaxPresses = 32;  // presses held at once; more are not taken

    // Begins press `pointerId` (a second press with a held id replaces the first). True when
    // it landed on a button.
    bool Press(int pointerId, const glm::vec2& pixel);
    // Ends it; clicks as described above. True when the press had been taken by the UI.
    bool Release(int pointerId, const glm::vec2& pixel);
    // Forgets the press without a click (finger cancelled, window lost focus).
    void Cancel(int pointerId);
    bool IsPressTaken(int pointerId) const;
    std::size_t pressesHeld() const { return presses_.size(); }

    // The topmost button that takes presses under the pixel, or nullptr.
    static Button* ButtonAt(const glm::vec2& pixel);

private:
    static void Ended(std::uint64_t serial);  // the press on that button is over
    std::map<int, std::uint64_t> presses_;    // pointer -> serial of the pressed button (0: none)
    bool reportedStorm_ = false;
};

}  // namespace platform
