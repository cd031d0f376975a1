// The editor fixture with the author's gestures: a new board of a given size with the game's
// scenes registered (for test play), drags from cell to cell, keys with and without Ctrl, and
// placing the start or goal with its mode toggle.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "scenes/GameScenes.h"
#include "tests/editor/EditorFixture.h"

namespace tumbrix::editor_test {

class AuthoringFixture : public EditorFixture {
protected:
    using PointerButton = platform::PointerButton;

    // The editor on a new w x h board (all water), every scene of the game registered.
    void OpenNewBoard(int w, int h, const std::string& level = "0-BeforeMap/Board-0040") {
        if (runtime().scenes().IndexOf("GameScene") < 0) RegisterGameScenes(runtime());
        OpenEditor(level, [w, h](editor::MapCreator& e) {
            e.sizeX = w;
            e.sizeY = h;
        });
    }
    // A drag from cell `a` to cell `b` with `button`, over `frames` frames.
    void DragCells(glm::vec2 a, glm::vec2 b, PointerButton button = PointerButton::Primary, int frames = 8) {
        backend().Drag(ScreenOfCell(a.x, a.y), ScreenOfCell(b.x, b.y), frames, platform::ScriptPointer::Mouse,
                       button);
        backend().RunFrames(frames + 3);
    }
    void Ctrl(const char* key, bool shift = false) {
        backend().KeyDown("left ctrl");
        if (shift) backend().KeyDown("left shift");
        backend().PressKey(key);
        if (shift) backend().KeyUp("left shift");
        backend().KeyUp("left ctrl");
        backend().RunFrames(6);
    }
    void Key(const char* key) {
        backend().PressKey(key);
        backend().RunFrames(3);
    }
    void Place(const char* toggle, int x, int y) {
        Click(std::string("EditColumn/") + toggle);
        ClickCell(float(x), float(y));
        Click("EditColumn/PaintToggle");
    }
};

}  // namespace tumbrix::editor_test
