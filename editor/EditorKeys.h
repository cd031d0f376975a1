// EditorKeys: the map editor's keyboard. While the editor asks a question, only its answers'
// keys count (Return takes the first answer). Otherwise: 1-4 the click modes (paint, start, goal,
// rectangle), F find, O store the optimal route, T test play, Space or Escape stop a replay,
// arrows roll the test block, R puts it back on the start, Ctrl+S save, Ctrl+Z undo, Ctrl+Y or
// Ctrl+Shift+Z redo. Relies on MapCreator and the engine's key state; the keys only call the same
// operations as the editor's buttons and toggles. The naming panel takes the keys while it is open.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix::editor {

class MapCreator;
class NamePanel;

class EditorKeys : public platform::Component {
public:
    MapCreator* editor = nullptr;
    NamePanel* naming = nullptr;  // optional

    void Update() override;
};

}  // namespace tumbrix::editor
