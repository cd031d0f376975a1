// Title demo. The board is laid out like the play scene's: one unit per cell, cell (x, y) at
// scene (x, ., y), ground tiles 1.5 below the block's plane and boxes 0.5 above it.
#include "frontend/Demo.h"

#include <exception>
#include <optional>

#include "levels/LevelFileError.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Runtime.h"
#include "play/BoardBuild.h"
#include "play/CubeAction.h"

namespace tumbrix {

int Demo::RollCode(int n) {
    if (n < 3) return kDirUp;
    if (n < 6) return kDirRight;
    // Then two rolls each way, the direction stepping down from 2: 2, 1, 0, 3, 2, ...
    const int pair = (n - 6) / 2;
    return (kDirDown - pair % 4 + 4) % 4;
}

void Demo::Start() {
    TUMBRIX_ASSERT(playerCube != nullptr, "Demo needs its block (playerCube) set in the scene");
    std::optional<MapData> loaded;
    try {
        loaded = MapData::Load(kBoardName);
    } catch (const LevelFileError& error) {
        platform::Log("Demo", std::string("title board unreadable: ") + error.what() + "; no demo board");
        return;
    }
    if (!loaded) {
        platform::Log("Demo",
                      std::string("no title board \"") + kBoardName + "\" in the resources; no demo board");
        return;
    }
    map = std::move(*loaded);

    BuildBoardObjects(runtime(), map, GroundPrefab, BoxPrefab);
    playerCube->map = &map;
    playerCube->Demo();
    StartRoutine(RunDemo());
}

platform::Routine Demo::RunDemo() {
    // The pattern never looks at a roll's result: a refused roll leaves the block where it is.
    // After the first six calls the pattern repeats every eight, so n stays small.
    for (int n = 0;; n = n + 1 < 14 ? n + 1 : 6) {
        playerCube->Roll(RollCode(n));
        co_await platform::WaitSeconds{kRollInterval};
    }
}

}  // namespace tumbrix
