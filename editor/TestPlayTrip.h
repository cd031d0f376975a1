// The map editor's trip to the play scene: the author's work goes along with the board as one
// value and comes back as it went, so the editor opens again on the same board, name, history
// and search result. Relies on TestPlay for the hand-over.
#pragma once

#include <optional>
#include <string>

#include "editor/EditorWork.h"
#include "editor/FindSolution.h"

namespace tumbrix::editor {

struct EditorKept {
    EditorWork work;
    EditorHistory history;
    std::optional<FindSolution::Results> search;
};

// Hands `kept.work.map` to the play scene, which comes back to `returnScene`.
void BeginTestPlay(EditorKept kept, std::string returnScene);
// What the editor left when a test play brought it back, or nothing (a plain start). Any test
// play going on is over after this.
std::optional<EditorKept> TakeBackFromTestPlay();

}  // namespace tumbrix::editor
