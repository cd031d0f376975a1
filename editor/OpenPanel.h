// OpenPanel: the map editor's Open list, a panel over the editor listing the author's own levels
// and the sets' levels, newest first, a page of rows at a time. A click on a row (or Return on
// the chosen row) opens that level through MapCreator::OpenLevel, which asks first when there
// are unsaved edits; Escape or Cancel closes the panel. Up and Down choose a row, Page Up and
// Page Down (or the arrows below the list) turn the pages. Relies on MapCreator, EditorFiles'
// list, the engine's key state and the labels set by the scene.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "editor/EditorFiles.h"
#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix::editor {

class MapCreator;

class OpenPanel : public platform::Component {
public:
    static constexpr std::size_t kRows = 10;

    MapCreator* editor = nullptr;
    platform::SceneObject* panel = nullptr;  // shown while the list is open
    std::array<platform::SceneObject*, kRows> rows{};
    std::array<platform::Label*, kRows> nameLabels{};
    std::array<platform::Label*, kRows> whereLabels{};  // "My level" or the set, and when saved
    std::array<platform::Sprite*, kRows> rowFaces{};
    platform::Label* pageLabel = nullptr;
    glm::vec4 rowColour{0.80f, 0.88f, 0.95f, 1.0f};
    glm::vec4 chosenColour{0.98f, 0.80f, 0.38f, 1.0f};

    bool isOpen() const { return open_; }
    void Open();  // lists the levels anew and shows the first page
    void Close();
    void Page(int delta);
    void Choose(std::size_t row);  // opens the level on that row of the page shown
    const std::vector<OpenEntry>& entries() const { return entries_; }
    std::size_t page() const { return page_; }
    std::size_t pages() const;

    void Start() override;
    void Update() override;

    // "My level" or the set's name for an entry, then the day and time its file was written.
    static std::string WhereText(const OpenEntry& entry);

private:
    void Show();
    bool open_ = false;
    std::int64_t openedFrame_ = -1;
    std::vector<OpenEntry> entries_;
    std::size_t page_ = 0;
    std::size_t chosen_ = 0;  // row on the page
};

}  // namespace tumbrix::editor
