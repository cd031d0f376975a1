// The editor's keys: see EditorKeys.h.
#include "editor/EditorKeys.h"

#include "editor/MapCreator.h"
#include "editor/NamePanel.h"
#include "editor/ToggleSelect.h"
#include "platform/input/Input.h"

namespace tumbrix::editor {

void EditorKeys::Update() {
    if (editor == nullptr || !platform::Input::IsInstalled()) return;
    const platform::InputState& keys = platform::Input::Current().state;
    if (const EditorQuestion* q = editor->question()) {
        for (std::size_t i = 0; i < q->choices.size(); ++i) {
            if (keys.GetKeyDown(q->choices[i].key) || (i == 0 && keys.GetKeyDown("return"))) {
                editor->Answer(i);
                return;
            }
        }
        return;
    }
    if (naming != nullptr && naming->isOpen()) return;  // it reads its own keys

    const bool ctrl = keys.GetKey("left ctrl") || keys.GetKey("right ctrl");
    const bool shift = keys.GetKey("left shift") || keys.GetKey("right shift");
    if (ctrl) {
        if (keys.GetKeyDown("s")) editor->SaveFile();
        if (keys.GetKeyDown("z") && !shift) editor->Undo();
        if (keys.GetKeyDown("y") || (keys.GetKeyDown("z") && shift)) editor->Redo();
        return;
    }
    if (keys.GetKeyDown("up")) editor->moveUp();
    if (keys.GetKeyDown("right")) editor->moveRight();
    if (keys.GetKeyDown("down")) editor->moveDown();
    if (keys.GetKeyDown("left")) editor->moveLeft();
    if (keys.GetKeyDown("r")) editor->ResetMove();
    if (keys.GetKeyDown("f")) editor->FindSolutionButton();
    if (keys.GetKeyDown("o")) editor->StoreOptimal();
    if (keys.GetKeyDown("t")) editor->TestPlayButton();
    if (keys.GetKeyDown("space") || keys.GetKeyDown("escape")) editor->StopReplay();
    if (keys.GetKeyDown("n") && naming != nullptr) naming->Open();
    const char* modes[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        if (keys.GetKeyDown(modes[i]) && editor->SelectGroup != nullptr) editor->SelectGroup->select(i);
    }
}

}  // namespace tumbrix::editor
