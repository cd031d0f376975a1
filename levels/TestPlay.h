// TestPlay: a board handed to the play scene instead of a catalogue level, for the map editor's
// test play. One persistent object "TestPlay" exists while a test play goes on; the play scene
// then plays `board`, writes no progress (no unlock, no stars) and leaves to `returnScene` where
// it would otherwise go to the main menu or to the next level. Relies on the runtime only; it
// builds and loads nothing itself (the editor loads "GameScene", the play scene reads this).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/MapData.h"
#include "platform/runtime/Component.h"

namespace tumbrix {

class TestPlay : public platform::Component {
public:
    MapData board;            // what the play scene plays
    std::string levelName;    // the level's name in the editor, for log lines
    std::string returnScene;  // where the play scene leaves to
    // What the scene that began the test play keeps for its return (the editor's board and undo
    // history); opaque here, owned by this object until taken.
    std::shared_ptr<void> keep;

    // The test play going on, or null.
    static TestPlay* Current();
    // Makes the surviving object "TestPlay" (or reuses it) and fills it in.
    static TestPlay* Begin(MapData board, std::string levelName, std::string returnScene,
                           std::shared_ptr<void> keep);
    // Ends the test play (its object goes at the end of the frame); nothing when none goes on.
    static void End();
    // `normal`, or the return scene during a test play.
    static std::string ExitScene(std::string_view normal);

    void Awake() override;
    void OnDestroy() override;

private:
    static TestPlay* _instance;
};

}  // namespace tumbrix
