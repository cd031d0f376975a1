// The editor's keys: see EditorKeys.h.
#include "editor/EditorKeys.h"

#include "editor/MapCreator.h"
#include "platform/input/Input.h"

namespace tumbrix::editor {

void EditorKeys::Update() {
    if (editor == nullptr || !platform::Input::IsInstalled()) return;
    const platform::InputState& keys = platform::Input::Current().state;
    const bool ctrl = keys.GetKey("left ctrl") || keys.GetKey("right ctrl");
    if (keys.GetKeyDown("up")) editor->moveUp();
    if (keys.GetKeyDown("right")) editor->moveRight();
    if (keys.GetKeyDown("down")) editor->moveDown();
    if (keys.GetKeyDown("left")) editor->moveLeft();
    if (keys.GetKeyDown("r") && !ctrl) editor->ResetMove();
    if (keys.GetKeyDown("s") && ctrl) editor->SaveFile();
}

}  // namespace tumbrix::editor
