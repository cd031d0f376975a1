// CubeAction: the block the player rolls, as the player sees it: its body "CubeImage" under the
// component's object, the pulsing goal ghost "Final"/"Image", the four selection slabs, the
// 90-degree roll animation with its sound, the way home and the replay of a stored roll list.
// Relies on the board (MapData, shared with the owner) and the rolling rules (CanRoll); it never
// decides by itself whether a roll is allowed, and it counts nothing (the owner does).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/CanRoll.h"
#include "core/MapData.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Routine.h"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class CubeAction : public platform::Component {
public:
    // --- set in the scene ---
    platform::AudioClip chip1;  // the two roll sounds, picked at random per roll
    platform::AudioClip chip2;
    platform::AudioSource* sound = nullptr;  // may be absent: then rolls are silent
    // Bodies: boxes 1 x 1 in cross-section, 2 or 3 long along their own x, centred, with a collider.
    platform::ObjectTemplate Cube2Prefab;
    platform::ObjectTemplate Cube3Prefab;
    platform::ObjectTemplate FinalPrefab;      // unit box, material able to fade (goal ghost)
    platform::ObjectTemplate selectionPrefab;  // unit box (selection slab)

    // --- set by the owner before Initial or Demo; not owned, never copied ---
    const MapData* map = nullptr;

    // Told the direction of every roll the block begins (after the rules accepted it), whoever
    // asked for it; may be empty.
    std::function<void(int)> onRollStarted;

    // --- state ---
    CubePosition position;    // logical position; changes at once when a roll is accepted
    bool isRotating = false;  // true while a roll animation runs; every roll is refused then
    std::array<platform::SceneObject*, 4> selection{};  // marks by direction code, from Initial
    CanRoll roll;                                       // this block's own rule tester

    // Creation step: with sound effects switched off, `sound` is disabled for good.
    void Awake() override;

    // Play scene start: tester on `map`, block at the start, body, goal ghost, selection marks.
    void Initial();
    // Title screen start: like Initial but only the body.
    void Demo();
    void CreateInitialCube();
    void CreateFinalPositionImage();
    void CreateSelectionImage();

    // Asks the tester for one roll of its `cube` (the caller copies the position in first):
    // 0 Up, 1 Right, 2 Down, 3 Left; any other code answers false.
    bool VirtualRoll(int direction);
    // true: shows a mark under the cells of every roll the rules allow now; false: hides all four.
    void DrawSelectionImage(bool state);
    // Rolls one step with animation and sound, or does nothing when refused (rolling, or blocked).
    // A bump still under way is ended first (the block back at rest) so the roll starts clean.
    void Roll(int direction);
    // A refused roll shown: the block tips kBumpDegrees towards `direction` about the edge it
    // would have rolled over, and back, in kBumpSeconds, with `bumpClip`; `position` does not
    // change. Nothing while a roll runs, nor for a code that is no direction.
    void Bump(int direction);
    static constexpr float kBumpDegrees = 7.0f;
    static constexpr float kBumpSeconds = 0.16f;
    bool isBumping = false;        // true while a bump runs
    platform::AudioClip bumpClip;  // set in the scene; the knock of a blocked roll
    // The roll animation: 900 degrees per second about the pivot line, exactly 90 in all.
    platform::Routine ActionRotation(glm::vec3 point, glm::vec3 axis);
    void PlaySound();
    // Back to the start position and pose; a running roll or replay is not stopped.
    void Home();
    // Replays the board's `path`: each code through Roll, then the waits of the replay.
    platform::Routine AutoRotate();
    // Replays `rolls` from the start at roll speed: Home, then each roll as soon as the one
    // before it has come to rest.
    platform::Routine RollSequence(std::vector<int> rolls);

    // A hint: the selection mark of `direction` shows where that roll would lead and pulses for
    // `seconds`, then hides. Nothing when the rules refuse that roll from here.
    void PulseHint(int direction, float seconds);
    // Ends a hint's pulse at once (mark hidden, its opacity as before); nothing when none runs.
    void StopHintPulse();
    // How far a hint's mark swells upwards on each beat, in cells.
    static constexpr float kHintSwell = 1.2f;
    // The direction whose mark pulses for a hint now, or -1.
    int hintDirection() const { return hintDirection_; }

private:
    int DrawnLength() const;  // 3 for a block of length 3, else 2
    // The pivot line of a roll in `direction` from `position` (see Roll).
    void PivotOf(int direction, glm::vec3& point, glm::vec3& axis) const;
    platform::Routine ActionBump(glm::vec3 point, glm::vec3 axis);
    void EndBump();  // back to the rest pose the bump began from
    platform::RoutineHandle bumpRoutine_{};
    glm::vec3 bumpRestPosition_{0.0f};
    glm::quat bumpRestRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // Puts mark d under the cells of roll d from `position`; false (mark untouched) when refused.
    bool PlaceMark(int d);
    platform::Routine HintPulse(platform::SceneObject* mark, float seconds);

    int hintDirection_ = -1;
    float hintBaseAlpha_ = 1.0f;
    glm::vec3 hintRestPosition_{0.0f};  // the mark's pose before the pulse swelled it
    glm::vec3 hintRestScale_{1.0f};
    platform::RoutineHandle hintRoutine_{};
    // Put back by Home (counted), so that a roll animation begun before it stops moving the root.
    std::uint32_t homeCount_ = 0;
};

}  // namespace tumbrix
