// LevelSelectMenu: the chosen set's level pages, ten buttons a page with previous and next arrows,
// rebuilt each time the panel is shown (stars and unlocks read afresh); the page last viewed is
// stored per set under the set's "SelectPage" key. An unlocked level sets the progress store's
// current level and loads "GameScene". Relies on the LevelControl singleton, the preference
// store, the screen size and the widgets and button template set in the scene.
#pragma once

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix {

class LevelControl;
class MenuControl;

class LevelSelectMenu : public platform::Component {
public:
    // --- set in the scene, in this order ---
    MenuControl* controlMenu = nullptr;
    platform::ObjectTemplate button;  // one level button; its root carries a SelectButton
    LevelControl* control = nullptr;  // taken when shown
    int nextLevel = 0;                // highest unlocked level index, read when shown
    float scale = 1.0f;               // horizontal spacing factor of the grid
    // The grid, as the scene lays it out for the screen (the values below are the wide screen's:
    // five columns 200 apart, two rows, spread by the screen's proportion).
    int columns = 5;
    glm::vec2 cellStep{200.0f, 200.0f};
    glm::vec2 gridCentre{0.0f, 0.0f};
    float tileScale = 1.0f;
    bool spreadByAspect = true;  // false: `scale` stays 1 and cellStep alone spaces the columns
    platform::Button* leftButton = nullptr;
    platform::Button* rightButton = nullptr;
    platform::Label* difficultLabel = nullptr;
    int totalPage = 0;                      // index of the set's last page
    platform::SceneObject* menu = nullptr;  // "List": the current page's buttons
    // Optional: says what opens a locked level when the player taps its tile (for a moment).
    platform::Label* lockedNote = nullptr;
    float lockedNoteSeconds = 2.5f;
    // Optional: shows "page / pages".
    platform::Label* pageLabel = nullptr;

    // The last page index of a set (ten levels a page): 5 for Before, 2 for Easy and Normal, 0 for
    // Hard and VeryHard.
    static int LastPageOf(int difficultType);

    // The page shown, stored per set. Reads 0 when the stored value lies outside 0..totalPage.
    int currentPage() const;
    // Stores the page and flushes at once.
    void currentPage(int page);

    void Awake() override;
    // Shown: arrows shown, progress read, arrows set, spacing from the screen's proportion,
    // set name, the stored page built.
    void OnEnable() override;
    // Hidden: the page's buttons destroyed, both arrows hidden.
    void OnDisable() override;
    // An arrow with no page to go to looks faded, not merely darker.
    void Update() override;

    void CreatePage(int page);
    // Puts the page's buttons where the grid says (after the scene changed it).
    void PlacePage();
    void UpdateLabel();
    // The named message of a level button: plays level number - 1; a locked level's tile says
    // which level opens it instead.
    void OnButtonClick(int number);
    void PreviousMenu();
    void NextMenu();
    void OnClickReturnButton();

private:
    LevelControl& Progress() const;
    void DestroyPage();
};

}  // namespace tumbrix
