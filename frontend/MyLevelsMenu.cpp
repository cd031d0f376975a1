// My levels panel: the list is read from the folder each time the panel opens, so a level saved
// by the editor a moment ago is there; the stars come from the progress store.
#include "frontend/MyLevelsMenu.h"

#include <algorithm>

#include "frontend/MenuControl.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/LevelFileError.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/system/SystemFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"

namespace tumbrix {
namespace {

constexpr float kLitStar = 1.0f;
constexpr float kDimStar = 0.25f;

}  // namespace

// Import and listing both go through here, so a pasted level is stored in the same folder the list
// is read from.
std::string MyLevelsMenu::Folder() const {
    return folder.empty() ? PlayerLevelsFolder() : folder;
}

// Replaces the whole list, so pointers from LevelOfRow are stale afterwards, and the rows keep
// their old texts until ShowPage runs.
void MyLevelsMenu::Reload() {
    levels_ = ListPlayerLevels(Folder());
}

void MyLevelsMenu::OnEnable() {
    Reload();
    if (message) message->SetText("");
    // Stays 0 when the last played name is not in the list, which opens the first page.
    int start = 0;
    const std::string& last = LevelControl::Instance()->playerLevel;
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].name == last) start = static_cast<int>(i);
    // With 5 rows, the level at index 12 opens page 12 / 5 = 2, the third one. The check for no
    // rows avoids a division by zero.
    ShowPage(rows.empty() ? 0 : start / static_cast<int>(rows.size()));
    if (levels_.empty()) Say("k_noMyLevels");
}

const PlayerLevel* MyLevelsMenu::LevelOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    // Pages count from 0: with 5 rows, row 1 of page 2 is index 11. Past the end of the list the
    // result is null, which ShowPage uses to hide the row.
    const std::size_t index = static_cast<std::size_t>(page_) * rows.size() + static_cast<std::size_t>(row);
    return index < levels_.size() ? &levels_[index] : nullptr;
}

void MyLevelsMenu::ShowPage(int page) {
    const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
    // Subtracting one keeps a full last page from adding an empty one: 10 levels at 5 per page
    // give 9 / 5 = 1, so pages 0 and 1.
    const int lastPage = levels_.empty() ? 0 : (static_cast<int>(levels_.size()) - 1) / perPage;
    // The clamp lets PreviousPage and NextPage pass a page out of range. It must come before the
    // loop, since LevelOfRow reads page_.
    page_ = std::clamp(page, 0, lastPage);
    LevelControl* progress = LevelControl::Instance();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        Row& row = rows[static_cast<std::size_t>(r)];
        const PlayerLevel* level = LevelOfRow(r);
        if (row.object) row.object->SetActive(level != nullptr);
        if (row.copy) row.copy->object().SetActive(level != nullptr);
        if (!level) continue;
        if (row.name) row.name->SetText(level->name);
        if (row.details) {
            const std::string loc = platform::Localization::Current().Get("k_shortest");
            row.details->SetText(std::to_string(level->width) + " x " + std::to_string(level->height) +
                                 "   " + loc + " " + std::to_string(level->optimum));
        }
        const int best = progress->ScoreOfPlayerLevel(level->name);
        // A best of 2 lights stars 0 and 1 and dims the third; a best of 0 or less dims them all.
        for (std::size_t s = 0; s < row.stars.size(); ++s)
            if (row.stars[s]) row.stars[s]->alpha = static_cast<int>(s) < best ? kLitStar : kDimStar;
    }
    if (previous) previous->object().SetActive(page_ > 0);
    if (next) next->object().SetActive(page_ < lastPage);
    if (pageLabel)
        pageLabel->SetText(
            levels_.empty() ? "" : std::to_string(page_ + 1) + " / " + std::to_string(lastPage + 1));
}

void MyLevelsMenu::Say(const std::string& key, const std::string& detail) {
    if (!message) return;
    const std::string text = platform::Localization::Current().Get(key);
    message->SetText(detail.empty() ? text : text + " " + detail);
}

void MyLevelsMenu::Open(int row) {
    const PlayerLevel* level = LevelOfRow(row);
    if (!level) return;
    LevelControl* progress = LevelControl::Instance();
    // LoadScene gets only the scene's name, so the choice travels in the LevelControl singleton
    // and has to be set first.
    progress->playerLevel = level->name;
    progress->currentLevel = 0;
    runtime().LoadScene("GameScene");
}

void MyLevelsMenu::Copy(int row) {
    const PlayerLevel* level = LevelOfRow(row);
    if (!level) return;
    try {
        // The file is read again here, so it may fail although the level is listed. The code is
        // built before the clipboard is touched, so a LevelFileError leaves the old clipboard text
        // in place.
        platform::SystemFacts::Current().SetClipboardText(LevelCode(FileManager::Load(level->file, false)));
        Say("k_codeCopied", level->name);
    } catch (const LevelFileError& e) {
        Say("k_codeNotCopied", e.Problem());
    }
}

void MyLevelsMenu::Paste() {
    const ImportedLevel imported =
        ImportLevelCode(platform::SystemFacts::Current().ClipboardText(), Folder());
    if (!imported.ok) {
        Say("k_badLevelCode", imported.message);
        return;
    }
    Reload();
    // The new level is looked up by name, because its place in the reread list is not known
    // beforehand.
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].name == imported.name) ShowPage(rows.empty() ? 0 : static_cast<int>(i / rows.size()));
    Say("k_levelAdded", imported.name);
}

void MyLevelsMenu::PreviousPage() {
    ShowPage(page_ - 1);
}

void MyLevelsMenu::NextPage() {
    ShowPage(page_ + 1);
}

void MyLevelsMenu::OnClickReturn() {
    control->ReturnFromMyLevelsMenu();
}

}  // namespace tumbrix
