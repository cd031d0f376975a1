// EditorKeys: the map editor's keyboard, as the rows of EditorKeyBindings say. While the editor
// asks a question, only its answers' keys count (Return takes the first answer). Otherwise: 1-4
// the click modes (paint, start, goal, rectangle), F find, O store the optimal route, T test play,
// Space or Escape stop a replay, arrows roll the test block, R puts it back on the start, N names
// the level, Ctrl+O the Open list, Ctrl+S save, Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo. The editor's key
// help lists the same rows (EditorHelpLines), so the two cannot disagree. Relies on MapCreator and the
// engine's key state; the keys only call the same operations as the editor's buttons and toggles.
// The naming panel and the Open list take the keys while they are open.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyChord.h"
#include "platform/runtime/Component.h"

namespace tumbrix::editor {

class MapCreator;
class NamePanel;
class OpenPanel;

enum class EditorAction {
    ModePaint,
    ModeStart,
    ModeGoal,
    ModeRectangle,
    Find,
    StoreOptimal,
    TestPlay,
    StopReplay,
    RollUp,
    RollRight,
    RollDown,
    RollLeft,
    ResetBlock,
    Name,
    Open,
    Save,
    Undo,
    Redo,
};

struct EditorKeyBinding {
    std::string_view key;  // the input layer's key name
    platform::KeyModifier modifier;
    EditorAction action;
    // The help: rows with the same line share it, each with its own text once ("Arrows roll"
    // stands for four rows).
    int helpLine;
    std::string_view help;
};

// Every key of the editor; the help's first line is the mouse's.
std::span<const EditorKeyBinding> EditorKeyBindings();
inline constexpr std::string_view kEditorMouseHelp = "Left / right drag: paint";
// The key help's lines, in order: the mouse line, then the rows' texts by line.
std::vector<std::string> EditorHelpLines();

class EditorKeys : public platform::Component {
public:
    MapCreator* editor = nullptr;
    NamePanel* naming = nullptr;    // optional
    OpenPanel* openList = nullptr;  // optional

    void Update() override;

private:
    void Act(EditorAction action);
};

}  // namespace tumbrix::editor
