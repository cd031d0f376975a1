// The map editor's trip to the play scene: see TestPlayTrip.h.
#include "editor/TestPlayTrip.h"

#include <memory>
#include <utility>

#include "levels/TestPlay.h"

namespace tumbrix::editor {

void BeginTestPlay(EditorKept kept, std::string returnScene) {
    auto keep = std::make_shared<EditorKept>(std::move(kept));
    MapData board = keep->work.map;
    std::string name = keep->work.filename;
    TestPlay::Begin(std::move(board), std::move(name), std::move(returnScene), std::move(keep));
}

std::optional<EditorKept> TakeBackFromTestPlay() {
    std::optional<EditorKept> back;
    if (TestPlay* test = TestPlay::Current(); test != nullptr && test->keep != nullptr)
        back = std::move(*std::static_pointer_cast<EditorKept>(test->keep));
    TestPlay::End();
    return back;
}

}  // namespace tumbrix::editor
