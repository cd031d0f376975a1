// GameCompleted: the level-complete panel. On its first showing it reads the level's target and
// the player's count and runs the reveal: backdrop, counts, star row, earned stars one by one,
// then the three controls, with tick sounds. Its start step unlocks the next level and stores the
// stars in one flush before anything is revealed; at the end the reveal calls the leaderboard hook.
// A tap, click or key during the reveal skips it to its end state (everything stored as at the
// end of the reveal). Relies on GameManager, LevelControl, SoundManager, MapName and
// DeviceCallManager.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace platform {
class AudioSource;
class Label;
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class DeviceCallManager;
class GameManager;

class GameCompleted : public platform::Component {
public:
    // --- set in the scene ---
    GameManager* control = nullptr;
    std::array<platform::Sprite*, 3> star{};  // in the order they light up
    platform::Label* targetLabel = nullptr;
    platform::Label* currentLabel = nullptr;
    platform::Label* difficultLabel = nullptr;
    platform::SceneObject* labels = nullptr;          // group of the two count labels
    platform::SceneObject* starLabels = nullptr;      // group of the star row
    std::array<platform::SceneObject*, 3> buttons{};  // the controls, revealed in this order
    platform::SceneObject* background = nullptr;
    platform::AudioClip chip1;  // tick of the counts and of each star
    platform::AudioClip chip2;  // tick of the backdrop, the star row and each control
    platform::AudioSource* sound = nullptr;
    // The level's sting, over the ticks, as the panel first shows; either may be absent.
    platform::AudioClip sting;
    platform::AudioSource* stingSound = nullptr;

    // --- filled by the start step ---
    int target = 0;   // the level's stored optimal count
    int current = 0;  // the player's count, final roll included
    DeviceCallManager* device = nullptr;

    // Stars for a count `current` against `target`: 3 up to the target, 2 up to 8 more, 1 up to
    // 20 more, else 0.
    static int StarsFor(int current, int target);

    // First showing of the panel: silences the ticks when sound effects are off, fills the set's
    // name and the counts, hides the parts the reveal shows, stores the unlock and the stars
    // (one flush), then starts the reveal.
    void Start() override;
    // While the reveal runs: a key, a click or a tap that lands on no visible control skips it.
    void Update() override;
    platform::Routine GameCompleteLoop();
    // Whether the reveal is still under way.
    bool revealing() const { return revealing_; }
    // Ends the reveal at once in its end state: every part shown, the earned stars lit and the
    // leaderboard told (once); the unlock and the stars were stored by the start step.
    void SkipReveal();
    // Starts the reveal once more (nothing in the game calls it).
    void CreateGameCompleteLoop();
    // Loads "GameScene" again: the same level from its start.
    void ReplayLevel();
    // Loads "MainMenu".
    void MainMenu();

    // A lit star lands from this size (times its own) in this time.
    static constexpr float kStarFlightScale = 1.8f;
    static constexpr float kStarFlightSeconds = 0.2f;

private:
    void ReportLevel();  // the leaderboard hook, once
    void LightStar(int i);
    void FlyStars();                                        // the flight of the stars lit lately
    std::array<float, 3> starFlight_{-1.0f, -1.0f, -1.0f};  // seconds into each star's flight, or -1
    std::array<glm::vec3, 3> starRest_{};

    bool revealing_ = false;
    bool reported_ = false;
    int mark_ = 0;
    platform::RoutineHandle reveal_;
};

}  // namespace tumbrix
