// EditorReadout: the map editor's read-outs, refreshed every frame from the editor's state: the
// board's size, block and whether it is saved, the warnings a level check would raise, the values
// of the set, index and size choosers, the last search's result beside the true optimum (marked
// when they differ) or the running search's progress, the stored route, the test block's
// position, undo and redo counts, the editor's last message, and the question panel while the
// editor asks. Texts that would not fit their strip are wrapped and, past the strip's lines,
// shortened with "...". Relies on MapCreator and the labels set by the scene; changes nothing in
// the editor.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace platform {
class Label;
class SceneObject;
class Sprite;
}  // namespace platform

namespace tumbrix::editor {

class MapCreator;

class EditorReadout : public platform::Component {
public:
    MapCreator* editor = nullptr;
    platform::Label* boardLabel = nullptr;    // size, block, saved or not
    platform::Label* warningLabel = nullptr;  // what a level check would say
    platform::Label* setLabel = nullptr;      // the chooser values
    platform::Label* indexLabel = nullptr;
    platform::Label* sizeXLabel = nullptr;
    platform::Label* sizeYLabel = nullptr;
    platform::Label* bodySizeLabel = nullptr;
    platform::Label* searchLabel = nullptr;   // the last search's result, or its progress
    platform::Label* pathLabel = nullptr;     // its route as U R D L
    platform::Label* optimumLabel = nullptr;  // the breadth-first optimum beside it
    platform::Label* savedLabel = nullptr;    // the length of the board's stored solution
    platform::Label* testLabel = nullptr;     // where the test block is
    platform::Label* undoLabel = nullptr;     // "Undo 3": the steps there are to undo
    platform::Label* redoLabel = nullptr;     // "Redo 1"
    platform::Label* messageLabel = nullptr;  // the editor's last message
    // Strips whose width follows the screen: the top and bottom strips lie between the columns.
    platform::Sprite* topStrip = nullptr;
    platform::Sprite* bottomStrip = nullptr;
    float columnsWidth = 0.0f;  // UI units taken at each side by the columns and their margins
    float stripMaxWidth = 620.0f;
    // The question panel: shown while the editor asks; choice k's button and caption.
    platform::SceneObject* questionPanel = nullptr;
    platform::Label* questionLabel = nullptr;
    std::array<platform::SceneObject*, 3> choiceButtons{};
    std::array<platform::Label*, 3> choiceLabels{};
    glm::vec4 markColour{1.0f, 0.55f, 0.35f, 1.0f};  // a search result that is not the optimum
    glm::vec4 plainColour{0.88f, 0.92f, 0.97f, 1.0f};

    void LateUpdate() override;

    // "U R R D": direction codes as letters, at most `maxMoves` of them, then "...".
    static std::string PathText(const std::vector<std::int32_t>& path, std::size_t maxMoves);
    // `text` broken into at most `maxLines` lines of about `width` UI units at `fontSize` (from
    // an average glyph width), the last one shortened with "..." when the text goes on.
    static std::string FitText(std::string_view text, float width, int fontSize, int maxLines);
};

}  // namespace tumbrix::editor
