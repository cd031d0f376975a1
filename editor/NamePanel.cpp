// The naming panel: see NamePanel.h.
#include "editor/NamePanel.h"

#include <cctype>
#include <string>

#include "editor/EditorFiles.h"
#include "editor/MapCreator.h"
#include "levels/MapName.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace tumbrix::editor {
namespace {

constexpr std::size_t kMaxTyped = 48;
constexpr int kOwnFolder = 5;  // the author's own levels: no set folder

// What the field takes of typed text: letters, digits, '-', '_' and spaces (ASCII only; the
// name's rules are MapCreator::NameLevel's, which says what it refuses).
bool IsNameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_' || c == ' ');
}

std::string FolderOf(int set) {
    if (set == kOwnFolder) return {};
    const std::string first = MapName::Filename(static_cast<MapName::MapType>(set), 0);
    return first.substr(0, first.find('/'));
}

}  // namespace

std::string NamePanel::Folder() const {
    return FolderOf(folder_);
}

void NamePanel::Start() {
    if (panel != nullptr) panel->SetActive(false);
}

void NamePanel::Open() {
    if (editor == nullptr) return;
    const std::string& name = editor->filename;
    const std::size_t slash = name.find('/');
    // The folder the level is in when it is a set's, else the set being edited.
    folder_ = static_cast<int>(editor->type);
    if (folder_ < 0 || folder_ > 4) folder_ = 0;
    if (editor->savesOwnLevels() && slash == std::string::npos) folder_ = kOwnFolder;
    for (int set = 0; set <= 4; ++set)
        if (slash != std::string::npos && name.substr(0, slash) == FolderOf(set)) folder_ = set;
    text_ = slash == std::string::npos ? name : name.substr(slash + 1);
    if (text_.size() > kMaxTyped) text_.resize(kMaxTyped);
    hint_ = "Type a name, or Next free; Return takes it";
    open_ = true;
    openedFrame_ = runtime().time().frameCount();
    if (panel != nullptr) panel->SetActive(true);
    Show();
}

void NamePanel::Close() {
    open_ = false;
    if (panel != nullptr) panel->SetActive(false);
}

void NamePanel::NextFolder(int delta) {
    // The installed editor offers the author's own levels (no folder) before the sets' folders.
    const int folders = editor != nullptr && editor->savesOwnLevels() ? 6 : 5;
    folder_ = ((folder_ + delta) % folders + folders) % folders;
    Show();
}

void NamePanel::UseNextFreeName() {
    if (editor == nullptr) return;
    const std::string name =
        folder_ == kOwnFolder ? FreeOwnName() : editor->NextFreeName(static_cast<MapName::MapType>(folder_));
    text_ = name.substr(name.find('/') + 1);
    Show();
}

void NamePanel::Accept() {
    if (editor == nullptr) return;
    if (editor->NameLevel(Folder().empty() ? text_ : Folder() + "/" + text_)) {
        Close();
        return;
    }
    hint_ = editor->lastMessage();
    Show();
}

void NamePanel::Type(char c) {
    if (text_.size() >= kMaxTyped) return;
    text_ += c;
    Show();
}

void NamePanel::Backspace() {
    if (!text_.empty()) text_.pop_back();
    Show();
}

void NamePanel::Show() {
    if (folderLabel != nullptr) folderLabel->SetText(Folder().empty() ? "My levels:" : Folder() + "/");
    if (nameLabel != nullptr) nameLabel->SetText(text_ + "_");
    if (hintLabel != nullptr) hintLabel->SetText(hint_);
}

void NamePanel::Update() {
    if (!open_ || !platform::Input::IsInstalled()) return;
    if (openedFrame_ == runtime().time().frameCount()) return;  // the key that opened it is no letter
    // Keys and text in the order they came, however many a frame brings: a slow frame (a big
    // board) must not reorder fast typing.
    for (const platform::Typed& typed : platform::Input::Current().state.typed()) {
        if (typed.kind == platform::Typed::Kind::Text) {
            for (const char c : typed.value) {
                if (IsNameCharacter(c)) Type(c);
            }
        } else if (typed.value == "escape") {
            Close();
            return;
        } else if (typed.value == "return") {
            Accept();
            if (!open_) return;  // named: the rest of the frame's keys are the editor's
        } else if (typed.value == "backspace") {
            Backspace();
        }
    }
}

}  // namespace tumbrix::editor
