// The editor's Open list: see OpenPanel.h.
#include "editor/OpenPanel.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "editor/MapCreator.h"
#include "levels/MapName.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace tumbrix::editor {
namespace {

constexpr const char* kSetNames[] = {"Before", "Easy", "Normal", "Hard", "VeryHard"};

std::string SetOf(const std::string& name) {
    const std::string folder = name.substr(0, name.find('/'));
    for (int set = 0; set <= 4; ++set) {
        const std::string first = MapName::Filename(static_cast<MapName::MapType>(set), 0);
        if (first.substr(0, first.find('/')) == folder) return kSetNames[set];
    }
    return folder;
}

}  // namespace

std::string OpenPanel::WhereText(const OpenEntry& entry) {
    std::string where = entry.own ? "My level" : SetOf(entry.name);
    if (entry.own && entry.name.find('/') != std::string::npos)
        where = "My level (" + SetOf(entry.name) + ")";
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // A library without file_clock::to_sys (the browser build's libc++ 13): the same instant
    // through both clocks' present.
    const auto since =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               entry.time - std::filesystem::file_time_type::clock::now());
#else
    const auto since = std::chrono::file_clock::to_sys(entry.time);
#endif
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(since));
    std::tm local{};
    char when[32] = "";
    if (localtime_r(&t, &local) != nullptr) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    return where + "   " + when;
}

void OpenPanel::Start() {
    if (panel != nullptr) panel->SetActive(open_);
}

std::size_t OpenPanel::pages() const {
    return std::max<std::size_t>(1, (entries_.size() + kRows - 1) / kRows);
}

void OpenPanel::Open() {
    entries_ = ListOpenEntries();
    page_ = 0;
    chosen_ = 0;
    open_ = true;
    openedFrame_ = runtime().time().frameCount();
    if (panel != nullptr) panel->SetActive(true);
    Show();
}

void OpenPanel::Close() {
    open_ = false;
    if (panel != nullptr) panel->SetActive(false);
}

void OpenPanel::Page(int delta) {
    const auto last = static_cast<std::ptrdiff_t>(pages()) - 1;
    page_ = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(page_) + delta, 0, last));
    chosen_ = 0;
    Show();
}

void OpenPanel::Choose(std::size_t row) {
    const std::size_t at = page_ * kRows + row;
    if (row >= kRows || at >= entries_.size() || editor == nullptr) return;
    const std::string name = entries_[at].name;
    Close();
    editor->OpenLevel(name);
}

void OpenPanel::Show() {
    for (std::size_t row = 0; row < kRows; ++row) {
        const std::size_t at = page_ * kRows + row;
        const bool used = at < entries_.size();
        if (rows[row] != nullptr) rows[row]->SetActive(used);
        if (!used) continue;
        if (nameLabels[row] != nullptr) nameLabels[row]->SetText(entries_[at].name);
        if (whereLabels[row] != nullptr) whereLabels[row]->SetText(WhereText(entries_[at]));
        if (rowFaces[row] != nullptr) rowFaces[row]->color = row == chosen_ ? chosenColour : rowColour;
    }
    if (pageLabel != nullptr)
        pageLabel->SetText(entries_.empty()
                               ? "No levels to open"
                               : "Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages()) +
                                     "  (" + std::to_string(entries_.size()) + " levels)");
}

void OpenPanel::Update() {
    if (!open_ || !platform::Input::IsInstalled()) return;
    if (openedFrame_ == runtime().time().frameCount()) return;  // the key that opened it
    const platform::InputState& keys = platform::Input::Current().state;
    const std::size_t onPage = std::min(kRows, entries_.size() - std::min(entries_.size(), page_ * kRows));
    if (keys.GetKeyDown("escape")) {
        Close();
    } else if (keys.GetKeyDown("return")) {
        Choose(chosen_);
    } else if (keys.GetKeyDown("pagedown")) {
        Page(1);
    } else if (keys.GetKeyDown("pageup")) {
        Page(-1);
    } else if (keys.GetKeyDown("down") && chosen_ + 1 < onPage) {
        ++chosen_;
        Show();
    } else if (keys.GetKeyDown("up") && chosen_ > 0) {
        --chosen_;
        Show();
    }
}

}  // namespace tumbrix::editor
