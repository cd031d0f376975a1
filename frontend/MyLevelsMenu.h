// MyLevelsMenu: the "My levels" panel of the main menu. Lists the player's own levels (those the
// installed editor saved and those pasted as codes) a page at a time, each row with its name,
// size, shortest solution and best stars; a row plays its level in the play scene, its copy
// control puts the level's share code on the clipboard, and "Paste code" imports the
// clipboard's code after checking it (a message either way; nothing stored for a bad code).
// Relies on the rows the scene builds, MenuControl for the way back, the LevelControl singleton
// for the level to play and the stars, and the system's clipboard.
#pragma once

#include <string>
#include <vector>

#include "levels/PlayerLevels.h"
#include "platform/runtime/Component.h"

namespace platform {
class Button;
class Label;
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix {

class MenuControl;

class MyLevelsMenu : public platform::Component {
public:
    // One row of a page, made by the scene; a row with no level on this page is hidden.
    struct Row {
        platform::SceneObject* object = nullptr;
        platform::Label* name = nullptr;
        platform::Label* details = nullptr;
        std::vector<platform::Sprite*> stars;  // three, lit up to the level's best
        platform::Button* copy = nullptr;      // beside the row, hidden with it
    };

    // --- set in the scene ---
    MenuControl* control = nullptr;
    std::vector<Row> rows;
    platform::Label* pageLabel = nullptr;
    platform::Button* previous = nullptr;
    platform::Button* next = nullptr;
    platform::Label* message = nullptr;  // what the last copy or paste did, or why the list is empty
    std::string folder;                  // empty: PlayerLevelsFolder()

    // Shown: the folder read afresh, the page that holds the last level played (or the first).
    void OnEnable() override;

    const std::vector<PlayerLevel>& levels() const { return levels_; }
    int page() const { return page_; }

    void Open(int row);  // plays the row's level
    void Copy(int row);  // its share code to the clipboard
    void Paste();        // imports the clipboard's code and shows the page with the new level
    void PreviousPage();
    void NextPage();
    void OnClickReturn();

private:
    std::string Folder() const;
    void Reload();
    void ShowPage(int page);
    void Say(const std::string& key, const std::string& detail = {});
    const PlayerLevel* LevelOfRow(int row) const;

    std::vector<PlayerLevel> levels_;
    int page_ = 0;
};

}  // namespace tumbrix
