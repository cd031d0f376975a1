// Level pages. On a wide screen button i of a page (0..9) sits at x = scale * ((i mod 5) * 200 -
// 400), y = 100 - (i div 5) * 200 in the panel's space; the scene may give a grid of other
// columns and steps for another screen. Level index page * 10 + i, unlocked up to and including
// nextLevel.
#include "frontend/LevelSelectMenu.h"
#include "frontend/LevelSetProgress.h"

#include <algorithm>
#include <string>
#include <utility>

#include "frontend/MenuControl.h"
#include "frontend/SelectButton.h"
#include "levels/LevelControl.h"
#include "levels/MapName.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Widget.h"

namespace tumbrix {
namespace {

// The set is read at the moment of the call, so changing difficultType sends both currentPage
// overloads to that set's own entry.
std::string PageKey(const LevelControl& progress) {
    return MapName::Key(progress.difficultType, "SelectPage");
}

void ShowObjectOf(platform::Button* button, bool shown) {
    if (button != nullptr) button->object().SetActive(shown);
}

}  // namespace

int LevelSelectMenu::LastPageOf(int difficultType) {
    // Ten levels a page; the catalogue treats an unknown set as Before.
    return MapName::LastLevelIndex(static_cast<MapName::MapType>(difficultType)) / 10;
}

// Falls back to the singleton so that the page and label methods also work before OnEnable has
// filled in control.
LevelControl& LevelSelectMenu::Progress() const {
    return control != nullptr ? *control : *LevelControl::Instance();
}

// The check goes by totalPage, so totalPage must already belong to the current set. With totalPage
// 2, a stored 4 reads as page 0, not as the nearest valid page 2.
int LevelSelectMenu::currentPage() const {
    const int page = platform::PreferenceStore::Current().GetInt(PageKey(Progress()), 0);
    return page < 0 || page > totalPage ? 0 : page;
}

// Writes the page unchecked; the arrow handlers keep it in range by testing the end before they
// step.
void LevelSelectMenu::currentPage(int page) {
    auto& store = platform::PreferenceStore::Current();
    store.SetInt(PageKey(Progress()), page);
    store.Flush();
}

void LevelSelectMenu::Awake() {
    TUMBRIX_ASSERT(controlMenu && leftButton && rightButton && difficultLabel,
                   "LevelSelectMenu needs its menu, both arrows and the set label set in the scene");
    RegisterMessage("OnButtonClick", [this](int number) { OnButtonClick(number); });
    RegisterMessage("HideLockedNote", [this] {
        if (lockedNote != nullptr) lockedNote->object().SetActive(false);
    });
    if (lockedNote != nullptr) lockedNote->object().SetActive(false);
}

void LevelSelectMenu::Update() {
    for (platform::Button* arrow : {leftButton, rightButton})
        if (platform::Widget* face = arrow->target()) face->alpha = arrow->isEnabled() ? 1.0f : 0.35f;
}

void LevelSelectMenu::OnEnable() {
    ShowObjectOf(rightButton, true);
    ShowObjectOf(leftButton, true);
    control = LevelControl::Instance();
    nextLevel = control->nextLevel();
    totalPage = LastPageOf(static_cast<int>(control->difficultType));
    const int page = currentPage();
    if (page == 0) {
        leftButton->SetIsEnabled(false);
    } else if (page == totalPage) {
        rightButton->SetIsEnabled(false);
    }
    UpdateLabel();
    CreatePage(page);
}

void LevelSelectMenu::OnDisable() {
    DestroyPage();
    ShowObjectOf(leftButton, false);
    ShowObjectOf(rightButton, false);
}

// Clearing the pointer lets CreatePage and OnDisable both call this freely: with no page built it
// returns at once.
void LevelSelectMenu::DestroyPage() {
    if (menu == nullptr) return;
    // Hidden at once so the old page is neither drawn nor pressed before it is gone.
    menu->SetActive(false);
    menu->Destroy();
    menu = nullptr;
}

void LevelSelectMenu::CreatePage(int page) {
    DestroyPage();
    menu = runtime().CreateObject("List", &transform());
    menu->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) {
        platform::SceneObject* copy = runtime().Instantiate(button, &menu->transform());
        auto* select = copy->GetComponent<SelectButton>();
        TUMBRIX_ASSERT(select != nullptr, "the level button template needs a SelectButton on its root");
        select->target = &object();
        const int level = page * 10 + i;
        const int score = level > nextLevel ? -1 : control->ScoreOfLevel(level);
        select->Setup(score, level + 1, score >= 0 && LevelSetProgress::Finished(*control, level));
        // A locked tile keeps its look but answers a tap, with what opens it.
        if (score < 0 && lockedNote != nullptr && select->button != nullptr)
            select->button->SetIsEnabled(true);
    }
    menu->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    PlacePage();
    if (pageLabel != nullptr)
        pageLabel->SetText(std::to_string(page + 1) + " / " + std::to_string(totalPage + 1));
}

void LevelSelectMenu::PlacePage() {
    scale = 1.0f;
    // Screens narrower than 3:2 pull the columns together.
    const platform::PixelSize screen = platform::SystemFacts::Current().ScreenSize();
    if (spreadByAspect && screen.width > 0 && screen.height > 0) {
        const int r =
            static_cast<int>(static_cast<float>(screen.width) / static_cast<float>(screen.height) * 640.0f);
        if (r < 960) scale = static_cast<float>(r) / 960.0f - 0.04f;
    }
    if (menu == nullptr) return;
    const int cols = std::max(1, columns);
    const int rows = (10 + cols - 1) / cols;
    int i = 0;
    for (platform::Transform* child : menu->transform().children()) {
        const float column = static_cast<float>(i % cols) - static_cast<float>(cols - 1) * 0.5f;
        const float row = static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / cols);
        child->SetLocalPosition(
            {gridCentre.x + scale * column * cellStep.x, gridCentre.y + row * cellStep.y, 0.0f});
        child->SetLocalScale(glm::vec3(tileScale));
        ++i;
    }
}

void LevelSelectMenu::UpdateLabel() {
    difficultLabel->SetText(MapName::DifficultName(Progress().difficultType));
}

void LevelSelectMenu::OnButtonClick(int number) {
    if (number - 1 > nextLevel) {
        if (lockedNote == nullptr) return;
        std::string text = platform::Localization::Current().Get("k_levelLocked");
        for (auto [mark, value] : {std::pair{"{0}", number}, {"{1}", number - 1}})
            if (const std::size_t at = text.find(mark); at != std::string::npos)
                text.replace(at, 3, std::to_string(value));
        lockedNote->SetText(text);
        lockedNote->object().SetActive(true);
        CancelInvoke("HideLockedNote");
        Invoke("HideLockedNote", lockedNoteSeconds);
        return;
    }
    Progress().currentLevel = number - 1;
    runtime().LoadScene("GameScene");
}

void LevelSelectMenu::PreviousMenu() {
    if (currentPage() <= 0) return;
    // The right arrow may have been disabled on the last page; one step back always leaves a next
    // page.
    if (!rightButton->isEnabled()) rightButton->SetIsEnabled(true);
    const int page = currentPage() - 1;
    // No member holds the page number, so it has to be stored here for the next arrow press to
    // start from it.
    currentPage(page);
    if (page <= 0) leftButton->SetIsEnabled(false);
    CreatePage(page);
}

void LevelSelectMenu::NextMenu() {
    // Also ends the call for a set with a single page, where totalPage is 0.
    if (currentPage() >= totalPage) return;
    if (!leftButton->isEnabled()) leftButton->SetIsEnabled(true);
    const int page = currentPage() + 1;
    currentPage(page);
    if (page >= totalPage) rightButton->SetIsEnabled(false);
    CreatePage(page);
}

void LevelSelectMenu::OnClickReturnButton() {
    // OnEnable only ever disables an arrow, so both are enabled again here; otherwise one switched
    // off at an end page would still be off when the panel next opens on a middle page.
    leftButton->SetIsEnabled(true);
    rightButton->SetIsEnabled(true);
    controlMenu->ReturnFromSelectMenu();
}

}  // namespace tumbrix
