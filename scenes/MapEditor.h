// The map editor scene "MapEditor": a camera looking straight down on the board over the game's
// water, the editor's object (MapCreator with its search, read-outs and keys), the level column
// on the left, the editing column on the right, the level name above, the last message below.
// Relies on editor/ and the shared looks (BoardLooks, UIParts). Loads nothing itself: the editor
// loads its level at scene start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "editor/EditorFiles.h"
#include "levels/MapName.h"

namespace platform {
class Runtime;
}

namespace tumbrix {

void BuildMapEditor(platform::Runtime& runtime);

// The level name the next "MapEditor" builds open (tumbrix-editor --level NAME); empty: the
// scene's own set and index.
void SetMapEditorLevel(std::string name);
const std::string& MapEditorLevel();

// The set and index of a catalogue level name (see editor/EditorFiles.h).
using editor::CatalogueLevelOf;

}  // namespace tumbrix
