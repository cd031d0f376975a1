// EditorKeys: the map editor's keyboard: the arrow keys roll the test block, R puts it back on
// the start, Ctrl+S saves the level. Relies on MapCreator and the engine's key state; the keys
// only call the same operations as the editor's buttons.
#pragma once

#include "platform/runtime/Component.h"

namespace tumbrix::editor {

class MapCreator;

class EditorKeys : public platform::Component {
public:
    MapCreator* editor = nullptr;

    void Update() override;
};

}  // namespace tumbrix::editor
