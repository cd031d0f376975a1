// NamePanel: the map editor's panel for naming the level being edited without a restart: a level
// folder (one of the sets' folders) and a file name typed with the keyboard (its text, in the
// order typed: letters, digits, '-', '_' and spaces), or the set's next free catalogue name. OK
// (Return) hands the name to MapCreator::NameLevel, which keeps the board and saves it under that
// name from then on; Cancel (Escape) leaves everything as it was. Relies on MapCreator, the
// engine's typed keys and text and the labels set by the scene.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
}  // namespace platform

namespace tumbrix::editor {

class MapCreator;

class NamePanel : public platform::Component {
public:
    MapCreator* editor = nullptr;
    platform::SceneObject* panel = nullptr;  // shown while naming
    platform::Label* folderLabel = nullptr;
    platform::Label* nameLabel = nullptr;
    platform::Label* hintLabel = nullptr;

    bool isOpen() const { return open_; }
    void Open();
    void Close();
    void NextFolder(int delta);  // cycles through the sets' folders
    void UseNextFreeName();      // the folder's set, first index without a level file
    void Accept();
    void Type(char c);
    void Backspace();
    const std::string& typed() const { return text_; }
    std::string Folder() const;

    void Start() override;
    void Update() override;

private:
    void Show();
    bool open_ = false;
    std::int64_t openedFrame_ = -1;
    int folder_ = 0;  // set number 0..4
    std::string text_;
    std::string hint_;
};

}  // namespace tumbrix::editor
