// Stand-ins for the scenes still being made ("MapEditor"): each says
// in a line what is coming and offers buttons to the other scenes, so the program runs from
// the boot scene to every scene of the build. Each is replaced by its real builder later.
#pragma once

namespace platform {
class Runtime;
}

namespace tumbrix {

void BuildMapEditorPlaceholder(platform::Runtime& runtime);

}  // namespace tumbrix
