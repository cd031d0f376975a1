// EditorReadout: the map editor's read-outs, refreshed every frame from the editor's state: the
// board's size, block and stored solution with warnings a level check would raise (start or goal
// not on ground, unsaved changes), the values of the set, index and size choosers, the last
// search's result, the test block's position and the editor's last message.
// Relies on MapCreator and the labels set by the scene; changes nothing in the editor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace platform {
class Label;
}

namespace tumbrix::editor {

class MapCreator;

class EditorReadout : public platform::Component {
public:
    MapCreator* editor = nullptr;
    platform::Label* boardLabel = nullptr;  // size, block, stored solution, warnings
    platform::Label* setLabel = nullptr;    // the chooser values
    platform::Label* indexLabel = nullptr;
    platform::Label* sizeXLabel = nullptr;
    platform::Label* sizeYLabel = nullptr;
    platform::Label* bodySizeLabel = nullptr;
    platform::Label* searchLabel = nullptr;   // the last search's result
    platform::Label* pathLabel = nullptr;     // its route as U R D L
    platform::Label* savedLabel = nullptr;    // the length of the board's stored solution
    platform::Label* testLabel = nullptr;     // where the test block is
    platform::Label* messageLabel = nullptr;  // the editor's last message

    void LateUpdate() override;

    // "U R R D": direction codes as letters, at most `maxMoves` of them, then "...".
    static std::string PathText(const std::vector<std::int32_t>& path, std::size_t maxMoves);
};

}  // namespace tumbrix::editor
