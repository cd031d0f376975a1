// MyLevelsMenu: the "My levels" panel of the main menu. Lists the player's own levels (those the
// installed editor saved and those pasted as codes) a page at a time, each row with its name,
// size, shortest solution and best stars, or greyed with the reason when the level cannot be
// played. A row plays its level in the play scene; its copy control puts the level's share code
// on the clipboard; its level control opens a small panel to rename the level (typed with the
// keys) or delete it (after a question). "Paste code" (or Ctrl+V) adds the clipboard's code after
// checking it, with one plain sentence either way. Relies on the rows and panels the scene
// builds, MenuControl for the way back, the LevelControl singleton for the level to play and the
// stars, the engine's key state and the system's clipboard.
#pragma once

#include <cstdint>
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
class MenuFocus;

class MyLevelsMenu : public platform::Component {
public:
    // One row of a page, made by the scene; a row with no level on this page is hidden.
    struct Row {
        platform::SceneObject* object = nullptr;
        platform::Sprite* face = nullptr;  // greyed for a level that cannot be played
        platform::Label* name = nullptr;
        platform::Label* details = nullptr;
        std::vector<platform::Sprite*> stars;  // three, lit up to the level's best
        platform::Button* copy = nullptr;      // beside the row, hidden with it
        platform::Button* more = nullptr;      // beside the row: rename and delete
    };

    // --- set in the scene ---
    MenuControl* control = nullptr;
    MenuFocus* focus = nullptr;  // told when a name is being typed; may be null
    std::vector<Row> rows;
    platform::Label* pageLabel = nullptr;
    platform::Button* previous = nullptr;
    platform::Button* next = nullptr;
    platform::Label* message = nullptr;     // what the last copy or paste did, or why the list is empty
    std::string folder;                     // empty: PlayerLevelsFolder()
    platform::SceneObject* list = nullptr;  // the rows and their controls: hidden under the level panel
    // The panel over the list for one level: its name, and one of three groups at a time.
    platform::SceneObject* levelPanel = nullptr;
    platform::Label* levelTitle = nullptr;
    platform::SceneObject* actions = nullptr;         // Rename, Delete, Cancel
    platform::SceneObject* deleteQuestion = nullptr;  // the question, Delete and Keep
    platform::SceneObject* renaming = nullptr;        // the name being typed, OK and Cancel
    platform::Label* nameField = nullptr;
    platform::Label* panelMessage = nullptr;  // why a name was refused

    // Shown: the folder read afresh, the page that holds the last level played (or the first).
    void OnEnable() override;
    void Update() override;

    const std::vector<PlayerLevel>& levels() const { return levels_; }
    int page() const { return page_; }

    void Open(int row);  // plays the row's level
    void Copy(int row);  // its share code to the clipboard
    void Paste();        // adds the clipboard's code and shows the page with the new level
    void PreviousPage();
    void NextPage();
    void OnClickReturn();

    // The level panel.
    void OpenLevelPanel(int row);
    void AskDelete();
    void ConfirmDelete();
    void StartRename();
    void AcceptRename();
    void CloseLevelPanel();
    // Whether the level panel was open (then it is closed): the back key closes it first.
    bool CloseOverlay();

private:
    std::string Folder() const;
    void Reload();
    void ShowPage(int page);
    void ShowLevel(const std::string& name);  // the page that holds it
    void Say(const std::string& key, const std::string& detail = {});
    void SayIn(platform::Label* label, const std::string& key, const std::string& detail);
    const PlayerLevel* LevelOfRow(int row) const;
    const PlayerLevel* ChosenLevel() const;
    void ShowGroup(platform::SceneObject* group);
    void TypeKeys();
    void ShowTyped();

    std::vector<PlayerLevel> levels_;
    int page_ = 0;
    std::string chosen_;  // the level of the open level panel
    std::string typed_;   // the name being typed
    std::int64_t renameFrame_ = -1;
};

}  // namespace tumbrix
