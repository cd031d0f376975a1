// My levels panel: the list is read from the folder each time the panel opens, so a level saved
// by the editor a moment ago is there; the stars come from the progress store.
#include "frontend/MyLevelsMenu.h"

#include <algorithm>
#include <cctype>

#include "frontend/MenuControl.h"
#include "frontend/MenuFocus.h"
#include "levels/FileManager.h"
#include "levels/LevelControl.h"
#include "levels/LevelFileError.h"
#include "levels/ShareCode.h"
#include "platform/input/Input.h"
#include "platform/input/KeyChord.h"
#include "platform/runtime/Log.h"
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
// A level that cannot be played: its row is drawn faded.
constexpr float kGreyedRow = 0.5f;

std::string Text(const std::string& key) {
    return platform::Localization::Current().Get(key);
}

// "Cannot be played: the goal cannot be reached." in the current language.
std::string WithReason(const std::string& key, const std::string& reasonKey) {
    return Text(key) + " " + Text(reasonKey);
}

}  // namespace

// Import and listing both go through here, so a pasted level is stored in the same folder the list
// is read from.
std::string MyLevelsMenu::Folder() const {
    return folder.empty() ? PlayerLevelsFolder() : folder;
}

void MyLevelsMenu::Reload() {
    // Only the files that changed since the last look are read again.
    levels_ = SharedPlayerLevels().Levels(Folder());
}

void MyLevelsMenu::OnEnable() {
    CloseLevelPanel();
    Reload();
    if (message) message->SetText("");
    ShowLevel(LevelControl::Instance()->playerLevel);
    if (levels_.empty()) Say("k_noMyLevels");
}

void MyLevelsMenu::Update() {
    if (!platform::Input::IsInstalled()) return;
    const platform::InputState& keys = platform::Input::Current().state;
    if (keys.BackKeyDown() && CloseOverlay()) return;
    if (renaming && renaming->activeSelf() && levelPanel && levelPanel->activeSelf()) {
        TypeKeys();
        return;
    }
    if (levelPanel && levelPanel->activeSelf()) return;
    if (platform::ChordDown(keys, "v", platform::KeyModifier::Ctrl)) Paste();
}

const PlayerLevel* MyLevelsMenu::LevelOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    // Pages count from 0: with 5 rows, row 1 of page 2 is index 11. Past the end of the list the
    // result is null, which ShowPage uses to hide the row.
    const std::size_t index = static_cast<std::size_t>(page_) * rows.size() + static_cast<std::size_t>(row);
    return index < levels_.size() ? &levels_[index] : nullptr;
}

const PlayerLevel* MyLevelsMenu::ChosenLevel() const {
    for (const PlayerLevel& level : levels_)
        if (level.name == chosen_) return &level;
    return nullptr;
}

void MyLevelsMenu::ShowLevel(const std::string& name) {
    int start = 0;
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].name == name) start = static_cast<int>(i);
    ShowPage(rows.empty() ? 0 : start / static_cast<int>(rows.size()));
}

void MyLevelsMenu::ShowPage(int page) {
    const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
    const int lastPage = levels_.empty() ? 0 : (static_cast<int>(levels_.size()) - 1) / perPage;
    page_ = std::clamp(page, 0, lastPage);
    LevelControl* progress = LevelControl::Instance();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        Row& row = rows[static_cast<std::size_t>(r)];
        const PlayerLevel* level = LevelOfRow(r);
        if (row.object) row.object->SetActive(level != nullptr);
        if (row.copy) row.copy->object().SetActive(level != nullptr);
        if (row.more) row.more->object().SetActive(level != nullptr);
        if (!level) continue;
        if (row.name) row.name->SetText(level->name);
        if (row.face) row.face->alpha = level->playable() ? 1.0f : kGreyedRow;
        if (row.details) {
            row.details->SetText(level->playable()
                                     ? std::to_string(level->width) + " x " + std::to_string(level->height) +
                                           "   " + Text("k_shortest") + " " + std::to_string(level->optimum)
                                     : WithReason("k_cannotPlay", level->reasonKey));
        }
        const int best = level->playable() ? progress->ScoreOfPlayerLevel(level->name) : 0;
        for (std::size_t s = 0; s < row.stars.size(); ++s) {
            if (!row.stars[s]) continue;
            row.stars[s]->object().SetActive(level->playable());
            row.stars[s]->alpha = static_cast<int>(s) < best ? kLitStar : kDimStar;
        }
        if (row.copy) row.copy->SetIsEnabled(level->playable());
    }
    if (previous) previous->object().SetActive(page_ > 0);
    if (next) next->object().SetActive(page_ < lastPage);
    if (pageLabel)
        pageLabel->SetText(
            levels_.empty() ? "" : std::to_string(page_ + 1) + " / " + std::to_string(lastPage + 1));
}

void MyLevelsMenu::SayIn(platform::Label* label, const std::string& key, const std::string& detail) {
    if (!label) return;
    const std::string text = Text(key);
    label->SetText(detail.empty() ? text : text + " " + detail);
}

void MyLevelsMenu::Say(const std::string& key, const std::string& detail) {
    SayIn(message, key, detail);
}

void MyLevelsMenu::Open(int row) {
    const PlayerLevel* level = LevelOfRow(row);
    if (!level) return;
    if (!level->playable()) {
        if (message) message->SetText(WithReason("k_levelUnplayable", level->reasonKey));
        return;
    }
    LevelControl* progress = LevelControl::Instance();
    progress->dailyDate.clear();
    progress->playerLevel = level->name;
    progress->currentLevel = 0;
    runtime().LoadScene("GameScene");
}

void MyLevelsMenu::Copy(int row) {
    const PlayerLevel* level = LevelOfRow(row);
    if (!level) return;
    if (!level->playable()) {
        if (message) message->SetText(WithReason("k_levelUnplayable", level->reasonKey));
        return;
    }
    try {
        platform::SystemFacts::Current().SetClipboardText(
            LevelCode(FileManager::Load(level->file, false), level->name));
        Say("k_codeCopied", level->name);
    } catch (const LevelFileError& e) {
        platform::Log("MyLevels", "no code for \"" + level->file + "\": " + e.Problem());
        if (message) message->SetText(WithReason("k_levelUnplayable", "k_whyDamaged"));
    }
}

void MyLevelsMenu::Paste() {
    const ImportedLevel imported =
        ImportLevelCode(platform::SystemFacts::Current().ClipboardText(), Folder());
    switch (imported.outcome) {
        case ImportedLevel::Outcome::Refused:
            platform::Log("MyLevels", "pasted code not added: " + imported.problem);
            if (message)
                message->SetText(imported.reasonKey.empty()
                                     ? Text(imported.messageKey)
                                     : WithReason(imported.messageKey, imported.reasonKey));
            return;
        case ImportedLevel::Outcome::AlreadyThere:
            Reload();
            ShowLevel(imported.name);
            Say("k_levelAlreadyThere", imported.name);
            return;
        case ImportedLevel::Outcome::Added:
            Reload();
            ShowLevel(imported.name);
            Say("k_levelAdded", imported.name);
            return;
    }
}

void MyLevelsMenu::PreviousPage() {
    ShowPage(page_ - 1);
}

void MyLevelsMenu::NextPage() {
    ShowPage(page_ + 1);
}

void MyLevelsMenu::OnClickReturn() {
    CloseLevelPanel();
    control->ReturnFromMyLevelsMenu();
}

// ---- the level panel ----

void MyLevelsMenu::ShowGroup(platform::SceneObject* group) {
    for (platform::SceneObject* g : {actions, deleteQuestion, renaming})
        if (g) g->SetActive(g == group);
    if (panelMessage) panelMessage->SetText("");
    if (focus) focus->keysForText = group != nullptr && group == renaming;
}

void MyLevelsMenu::OpenLevelPanel(int row) {
    const PlayerLevel* level = LevelOfRow(row);
    if (!level || !levelPanel) return;
    chosen_ = level->name;
    if (levelTitle) levelTitle->SetText(level->name);
    levelPanel->SetActive(true);
    if (list) list->SetActive(false);
    ShowGroup(actions);
}

void MyLevelsMenu::AskDelete() {
    if (!ChosenLevel()) return CloseLevelPanel();
    ShowGroup(deleteQuestion);
}

void MyLevelsMenu::ConfirmDelete() {
    const PlayerLevel* level = ChosenLevel();
    if (!level) return CloseLevelPanel();
    const std::string name = level->name;
    const bool deleted = DeletePlayerLevel(*level);
    if (deleted) {
        LevelControl* progress = LevelControl::Instance();
        progress->ForgetPlayerLevel(name);
        if (progress->playerLevel == name) progress->playerLevel.clear();
    }
    CloseLevelPanel();
    const int keptPage = page_;
    Reload();
    ShowPage(keptPage);
    if (deleted)
        Say("k_levelDeleted", name);
    else
        Say("k_levelNotDeleted");
}

void MyLevelsMenu::StartRename() {
    const PlayerLevel* level = ChosenLevel();
    if (!level) return CloseLevelPanel();
    // Only the level's own part of the name is typed (not the folder it lies in).
    const std::size_t slash = level->name.rfind('/');
    typed_ = slash == std::string::npos ? level->name : level->name.substr(slash + 1);
    renameFrame_ = runtime().time().frameCount();
    ShowGroup(renaming);
    SayIn(panelMessage, "k_renameHint", "");
    ShowTyped();
}

void MyLevelsMenu::AcceptRename() {
    const PlayerLevel* level = ChosenLevel();
    if (!level) return CloseLevelPanel();
    const RenamedLevel renamed = RenamePlayerLevel(*level, typed_, Folder());
    if (!renamed.ok) {
        SayIn(panelMessage, renamed.messageKey, "");
        return;
    }
    const std::string from = level->name;
    if (renamed.name != from) {
        LevelControl* progress = LevelControl::Instance();
        progress->RenamePlayerLevel(from, renamed.name);
        if (progress->playerLevel == from) progress->playerLevel = renamed.name;
    }
    CloseLevelPanel();
    Reload();
    ShowLevel(renamed.name);
    Say("k_levelRenamed", renamed.name);
}

void MyLevelsMenu::CloseLevelPanel() {
    chosen_.clear();
    typed_.clear();
    if (levelPanel) {
        ShowGroup(nullptr);
        levelPanel->SetActive(false);
    }
    if (list) list->SetActive(true);
}

bool MyLevelsMenu::CloseOverlay() {
    if (!levelPanel || !levelPanel->activeSelf()) return false;
    CloseLevelPanel();
    return true;
}

void MyLevelsMenu::ShowTyped() {
    if (nameField) nameField->SetText(typed_ + "_");
}

void MyLevelsMenu::TypeKeys() {
    // The key that started the rename (Enter on the focused control) types nothing.
    if (renameFrame_ == runtime().time().frameCount()) return;
    auto chars = [](const std::string& text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    bool changed = false;
    // Keys and text in the order they came, so fast typing keeps its order.
    for (const platform::Typed& typed : platform::Input::Current().state.typed()) {
        if (typed.kind == platform::Typed::Kind::Text) {
            for (const char c : typed.value) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20 || byte == 0x7F) continue;
                // A new character only while there is room (the bytes after a lead byte belong to it).
                if ((byte & 0xC0) != 0x80 && chars(typed_) >= kMaxLevelNameChars) break;
                typed_ += c;
                changed = true;
            }
        } else if (typed.value == "return") {
            AcceptRename();
            if (!renaming || !renaming->activeSelf()) return;  // renamed: the rest is the list's
        } else if (typed.value == "backspace" && !typed_.empty()) {
            // A whole character: a name may hold more than ASCII.
            std::size_t end = typed_.size();
            do {
                --end;
            } while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80);
            typed_.erase(end);
            changed = true;
        }
    }
    if (changed) ShowTyped();
}

}  // namespace tumbrix
