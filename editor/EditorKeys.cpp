// The editor's keys: see EditorKeys.h. Add a row here and the keys act on it and the help lists it.
#include "editor/EditorKeys.h"

#include <algorithm>

#include "editor/MapCreator.h"
#include "editor/NamePanel.h"
#include "editor/OpenPanel.h"
#include "editor/ToggleSelect.h"
#include "platform/input/Input.h"

namespace tumbrix::editor {
namespace {

using platform::KeyModifier;
using A = EditorAction;

constexpr EditorKeyBinding kBindings[] = {
    {"1", KeyModifier::None, A::ModePaint, 1, "1-4 paint, start, goal, rect"},
    {"2", KeyModifier::None, A::ModeStart, 1, "1-4 paint, start, goal, rect"},
    {"3", KeyModifier::None, A::ModeGoal, 1, "1-4 paint, start, goal, rect"},
    {"4", KeyModifier::None, A::ModeRectangle, 1, "1-4 paint, start, goal, rect"},
    {"f", KeyModifier::None, A::Find, 2, "F find"},
    {"o", KeyModifier::None, A::StoreOptimal, 2, "O store optimal"},
    {"s", KeyModifier::Ctrl, A::Save, 3, "Ctrl+S save"},
    {"t", KeyModifier::None, A::TestPlay, 3, "T test play"},
    {"z", KeyModifier::Ctrl, A::Undo, 4, "Ctrl+Z undo"},
    {"y", KeyModifier::Ctrl, A::Redo, 4, "Ctrl+Y redo"},
    {"y", KeyModifier::CtrlShift, A::Redo, 4, "Ctrl+Y redo"},
    {"z", KeyModifier::CtrlShift, A::Redo, 5, "Ctrl+Shift+Z redo"},
    {"up", KeyModifier::None, A::RollUp, 6, "Arrows roll"},
    {"right", KeyModifier::None, A::RollRight, 6, "Arrows roll"},
    {"down", KeyModifier::None, A::RollDown, 6, "Arrows roll"},
    {"left", KeyModifier::None, A::RollLeft, 6, "Arrows roll"},
    {"r", KeyModifier::None, A::ResetBlock, 6, "R reset"},
    {"space", KeyModifier::None, A::StopReplay, 7, "Space stop replay"},
    {"escape", KeyModifier::None, A::StopReplay, 7, "Space stop replay"},
    {"n", KeyModifier::None, A::Name, 7, "N name"},
    {"o", KeyModifier::Ctrl, A::Open, 8, "Ctrl+O open a level"},
};

}  // namespace

std::span<const EditorKeyBinding> EditorKeyBindings() {
    return kBindings;
}

// The mouse help comes first, then one string per run of equal helpLine values. The three rows
// numbered 4 give "Ctrl+Z undo   Ctrl+Y redo", since the second redo row repeats a text already on
// that line.
std::vector<std::string> EditorHelpLines() {
    std::vector<std::string> lines{std::string(kEditorMouseHelp)};
    // No row uses -1, so the first row opens a line of its own and is not appended to the mouse
    // help.
    int lastLine = -1;
    std::vector<std::string_view> onLine;
    for (const EditorKeyBinding& row : kBindings) {
        if (row.helpLine != lastLine) {
            lines.emplace_back();
            onLine.clear();
            lastLine = row.helpLine;
        }
        // Tested before the separator is added, so a repeated text leaves no stray spaces behind.
        if (std::find(onLine.begin(), onLine.end(), row.help) != onLine.end()) continue;
        if (!onLine.empty()) lines.back() += "   ";
        lines.back() += row.help;
        onLine.push_back(row.help);
    }
    return lines;
}

void EditorKeys::Update() {
    if (editor == nullptr || !platform::Input::IsInstalled()) return;
    const platform::InputState& keys = platform::Input::Current().state;
    if (const EditorQuestion* q = editor->question()) {
        for (std::size_t i = 0; i < q->choices.size(); ++i) {
            if (keys.GetKeyDown(q->choices[i].key) || (i == 0 && keys.GetKeyDown("return"))) {
                editor->Answer(i);
                return;
            }
        }
        return;
    }
    if (naming != nullptr && naming->isOpen()) return;      // it reads its own keys
    if (openList != nullptr && openList->isOpen()) return;  // so does the Open list
    for (const EditorKeyBinding& row : kBindings)
        if (platform::ChordDown(keys, row.key, row.modifier)) Act(row.action);
}

void EditorKeys::Act(EditorAction action) {
    switch (action) {
        case A::ModePaint:
        case A::ModeStart:
        case A::ModeGoal:
        case A::ModeRectangle:
            if (editor->SelectGroup != nullptr) editor->SelectGroup->select(int(action) - int(A::ModePaint));
            break;
        case A::Find:
            editor->FindSolutionButton();
            break;
        case A::StoreOptimal:
            editor->StoreOptimal();
            break;
        case A::TestPlay:
            editor->TestPlayButton();
            break;
        case A::StopReplay:
            editor->StopReplay();
            break;
        case A::RollUp:
            editor->moveUp();
            break;
        case A::RollRight:
            editor->moveRight();
            break;
        case A::RollDown:
            editor->moveDown();
            break;
        case A::RollLeft:
            editor->moveLeft();
            break;
        case A::ResetBlock:
            editor->ResetMove();
            break;
        case A::Name:
            if (naming != nullptr) naming->Open();
            break;
        case A::Open:
            if (openList != nullptr) openList->Open();
            break;
        case A::Save:
            editor->SaveFile();
            break;
        case A::Undo:
            editor->Undo();
            break;
        case A::Redo:
            editor->Redo();
            break;
    }
}

}  // namespace tumbrix::editor
