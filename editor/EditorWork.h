// What the author is working on in the map editor, as two plain values: the level (its set,
// index, name, the sizes of a new board and the board itself) and the board's history (the board
// as it was last loaded or saved, the file it came from, undo and redo). Both go to a test play
// and come back whole, by one copy each way. Relies on the board model and the level names only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/MapData.h"
#include "levels/MapName.h"

namespace tumbrix::editor {

struct EditorWork {
    MapName::MapType type = MapName::MapType::Before;  // set of the level being edited
    std::int32_t index = 0;                            // level index within the set
    std::string filename;    // level name; empty at scene start: made from type and index
    std::int32_t sizeX = 7;  // size of a new board
    std::int32_t sizeY = 7;
    std::int32_t bodySize = 2;  // block length of a new board
    MapData map;                // the board being edited
};

struct EditorHistory {
    MapData baseline;     // the board as loaded, made new or last saved
    bool onFile = false;  // the board came from a level file or was saved to one
    // The file Save may write without asking: the one the board was loaded from or last saved
    // to. Empty for a new board and for a shipped level that is not in the authoring folder.
    std::string ownFile;
    std::vector<MapData> undo;
    std::vector<MapData> redo;
};

}  // namespace tumbrix::editor
