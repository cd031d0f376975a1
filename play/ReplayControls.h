// ReplayControls: plays a list of rolls on the block from the level's start, at the pace of the
// solution's replay (each roll, then 0.3 s of rest), with pause, step back, step forward and four
// speeds, on a bar of touch-sized controls and on keys (KeyboardControl calls the same
// operations). Both replays use it: the level's stored solution (Show Solution) and the player's
// own route (My Route). The rolls are the block's own, so the overview map follows them; nothing
// is counted and the goal is not tested. Relies on GameManager for the block and the map.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class GameManager;

class ReplayControls : public platform::Component {
public:
    // --- set in the scene ---
    GameManager* control = nullptr;
    platform::SceneObject* bar = nullptr;  // the controls, shown while a replay runs
    platform::Label* title = nullptr;      // what is replayed
    platform::Label* progress = nullptr;   // "3 / 16"
    platform::Label* pauseCaption = nullptr;
    platform::Label* speedCaption = nullptr;

    static constexpr float kStartSeconds = 0.5f;  // from the start position to the first roll
    static constexpr float kRestSeconds = 0.3f;   // after each roll, at speed 1
    static constexpr float kEndSeconds = 0.6f;    // after the last roll, before the replay ends
    static constexpr std::array<float, 4> kSpeeds{0.5f, 1.0f, 2.0f, 4.0f};

    void Start() override;
    void Update() override;

    // Puts the block at the start and plays `rolls` from there; `titleKey` names the replay.
    void Play(std::span<const int> rolls, const char* titleKey);
    // Pause, or play on (from the end: the replay ends).
    void TogglePause();
    // One roll back or forward, and the replay pauses there. A press during a roll is kept
    // (one) and made when the block rests.
    void StepBack();
    void StepForward();
    void Faster();
    void Slower();
    // The bar's speed control: the next speed, round from the fastest to the slowest.
    void CycleSpeed();

    bool running() const { return running_; }
    bool paused() const { return paused_; }
    // Rolls made from the start.
    int step() const { return next_; }
    int length() const { return static_cast<int>(rolls_.size()); }
    float speed() const { return kSpeeds[std::size_t(speedIndex_)]; }

private:
    void MakeStep(int delta);  // at rest: one roll forward (+1) or back (-1)
    void Finish();
    void ShowState();

    std::vector<int> rolls_;
    int next_ = 0;
    bool running_ = false;
    bool paused_ = false;
    int speedIndex_ = 1;
    float wait_ = 0.0f;
    float endWait_ = 0.0f;
    int keptStep_ = 0;  // a step pressed during a roll: +1, -1 or 0
    std::string text_;  // reused for the labels' texts
};

}  // namespace tumbrix
