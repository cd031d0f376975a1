// The editor's read-outs: see EditorReadout.h. Texts are set only when they change, so a label
// is not laid out again every frame.
#include "editor/EditorReadout.h"

#include <cstdint>
#include <string>
#include <vector>

#include "editor/FindSolution.h"
#include "editor/MapCreator.h"
#include "levels/MapName.h"
#include "platform/ui/Label.h"

namespace tumbrix::editor {
namespace {

void Show(platform::Label* label, const std::string& text) {
    if (label != nullptr && label->text() != text) label->SetText(text);
}

const char* StateName(std::int32_t state) {
    switch (state) {
        case kStateStanding:
            return "standing";
        case kStateAlongX:
            return "lying along x";
        case kStateAlongY:
            return "lying along y";
        default:
            return "in no known orientation";
    }
}

bool OnGround(const MapData& map, const CubePosition& at) {
    return map.data.Contains(at.x, at.y) && map.data(at.x, at.y) == MapStatus::k_hasGround;
}

const char* kSetNames[] = {"Before", "Easy", "Normal", "Hard", "VeryHard"};

}  // namespace

std::string EditorReadout::PathText(const std::vector<std::int32_t>& path, std::size_t maxMoves) {
    std::string text;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i == maxMoves) return text + " ...";
        if (!text.empty()) text += ' ';
        const std::int32_t d = path[i];
        text += d == kDirUp ? 'U' : d == kDirRight ? 'R' : d == kDirDown ? 'D' : d == kDirLeft ? 'L' : '?';
    }
    return text;
}

void EditorReadout::LateUpdate() {
    if (editor == nullptr) return;
    const MapData& map = editor->map;

    std::string board = std::to_string(map.boardSizeX) + " x " + std::to_string(map.boardSizeY) +
                        " board, block " + std::to_string(map.cubeSize);
    if (!OnGround(map, map.cubeStartPosition)) board += "  |  start not on ground";
    if (!OnGround(map, map.cubeFinalPosition)) board += "  |  goal not on ground";
    board += !editor->isOnFile()           ? "  |  not saved yet"
             : editor->HasUnsavedChanges() ? "  |  unsaved changes"
                                           : "  |  saved";
    Show(boardLabel, board);

    const auto set = static_cast<std::int32_t>(editor->type);
    Show(setLabel, set >= 0 && set <= 4 ? kSetNames[set] : "Before");
    Show(indexLabel, std::to_string(editor->index));
    Show(sizeXLabel, std::to_string(editor->sizeX));
    Show(sizeYLabel, std::to_string(editor->sizeY));
    Show(bodySizeLabel, std::to_string(editor->bodySize));

    const FindSolution* search = editor->search();
    if (search == nullptr || !search->hasSearched()) {
        Show(searchLabel, "Not searched yet");
        Show(pathLabel, "");
    } else {
        std::string result =
            search->step == 0 ? std::string("No solution found")
                              : std::to_string(search->totalSolution) +
                                    (search->totalSolution == 1 ? " route, best " : " routes, best ") +
                                    std::to_string(search->step) + (search->step == 1 ? " move" : " moves");
        if (search->Stop) result += " (of the first 31)";
        Show(searchLabel, result);
        // A result for an earlier board says so instead of showing a route that may not fit.
        Show(pathLabel,
             editor->IsSearchCurrent() ? PathText(search->path, 14) : "board changed: search again");
    }

    Show(savedLabel, map.step == 0
                         ? std::string("Stored: none")
                         : "Stored: " + std::to_string(map.step) + (map.step == 1 ? " move" : " moves"));

    const CubePosition& at = editor->cube;
    std::string test = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") " + StateName(at.state);
    if (at == map.cubeFinalPosition) test += ": on the goal";
    Show(testLabel, test);

    Show(messageLabel, editor->lastMessage());
}

}  // namespace tumbrix::editor
