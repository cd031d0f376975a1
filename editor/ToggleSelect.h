// ToggleSelect: a row of toggles of which the editor switches one on by number (the mode, the
// start's orientation, the goal's orientation). Its toggles also form the group in which only
// one is on (see Toggle). Relies on Toggle; owns none of them (the scene does).
#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace tumbrix::editor {

class Toggle;

class ToggleSelect : public platform::Component {
public:
    std::vector<Toggle*> groups;  // set in the scene; toggle k stands for choice k

    // Switches toggle `number` on. A number with no toggle (a board whose orientation is not
    // 0, 1 or 2, say) logs one line and changes nothing.
    void select(int number);
};

}  // namespace tumbrix::editor
