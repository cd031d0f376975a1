// LevelIntro: a line that introduces what a level shows for the first time (a goal that must be
// met lying down, a box in the way, a narrow bridge, a cell only a standing block may take, the
// longer block; that a refused roll counts a move and a hint costs three), over the board on
// the level's first showing until the first roll. Remembered per level in the preference
// "IntroShown-<set key><index>"; it waits while the first-play guidance is up and steps aside
// while a panel or the map pauses play. Relies on the progress store for the level, the
// preference store and the labels set in the scene; it takes no presses.
#pragma once

#include <cstdint>
#include <string>

#include "levels/MapName.h"
#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class FirstPlayGuide;
class GameManager;

class LevelIntro : public platform::Component {
public:
    // --- set in the scene ---
    GameManager* game = nullptr;
    FirstPlayGuide* guide = nullptr;         // optional: the intro waits while it shows
    platform::SceneObject* panel = nullptr;  // hidden at first
    platform::Label* line = nullptr;

    // The localization key of the line a level of a set introduces itself with; empty for a
    // level that brings nothing new.
    static std::string KeyOf(MapName::MapType set, std::int32_t index);
    // The preference that remembers the line was seen.
    static std::string ShownKey(MapName::MapType set, std::int32_t index);

    void Start() override;
    void Update() override;
    // A roll was asked for: the line goes, remembered as seen.
    void OnRollRequested();
    bool shown() const { return wanted_; }

private:
    bool wanted_ = false;
    std::string shownKey_;
};

}  // namespace tumbrix
