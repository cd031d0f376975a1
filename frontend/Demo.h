// Demo: the title screen's living background. Builds the board of the level file "main" (ground
// tiles, obstacle boxes) and rolls a block over it forever: three up, three right, then two each
// of down, right, up, left, one roll call every 0.8 second whatever the rules answer. Relies on
// MapData::Load and a CubeAction in its demonstration form; without a readable "main" it logs
// one line and builds nothing, and the menus work as usual.
#pragma once

#include "core/MapData.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Routine.h"

namespace tumbrix {

class CubeAction;

class Demo : public platform::Component {
public:
    static constexpr const char* kBoardName = "main";
    static constexpr float kRollInterval = 0.8f;  // seconds from one roll call to the next

    platform::ObjectTemplate GroundPrefab;
    platform::ObjectTemplate BoxPrefab;
    CubeAction* playerCube = nullptr;
    MapData map;

    // Scene start: loads "main", builds "Board", hands the board to the block and starts RunDemo.
    void Start() override;
    // The roll loop; its first roll happens at once.
    platform::Routine RunDemo();

    // The direction code of the n-th roll call (0-based) of the loop.
    static int RollCode(int n);
};

}  // namespace tumbrix
