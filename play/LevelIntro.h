// LevelIntro: a line that introduces something a player meets for the first time (a goal that
// must be met lying down, a box in the way, the longer block, that a refused roll counts a move,
// a narrow bridge, a cell only a standing block takes, that a hint costs three), over the board
// on the first level of a set that shows it, until the first roll. What a level shows is read
// from its board (levelgen's FeaturesOf); of the things a board shows that the player has not
// been told yet, the first in that order is told, once: each is remembered in the preference
// "IntroShown-<thing>". A level that opens with the first-play guidance tells nothing (the
// guidance is its lesson); the line waits while the guidance is up later and steps aside while a
// panel or the map pauses play. The player's own levels, the daily level and the editor's test
// play tell nothing. Relies on the progress store for the level, the preference store, the level
// generator's board reading and the labels set in the scene; it takes no presses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "tools/levelgen/Features.h"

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

    // The localization key of the line that introduces a thing.
    static const char* KeyOf(levelgen::Feature thing);
    // The preference that remembers the thing was told.
    static std::string ShownKey(levelgen::Feature thing);

    void Start() override;
    void Update() override;
    // A roll was asked for: the line goes, and its thing is remembered as told.
    void OnRollRequested();
    bool shown() const { return wanted_; }
    // The thing this showing of the level tells, if any.
    std::optional<levelgen::Feature> telling() const { return thing_; }

private:
    bool wanted_ = false;
    bool firstFrame_ = true;
    std::optional<levelgen::Feature> thing_;
};

}  // namespace tumbrix
