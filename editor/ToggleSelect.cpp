// Choosing one toggle of a row by number: see ToggleSelect.h.
#include "editor/ToggleSelect.h"

#include <string>

#include "editor/Toggle.h"
#include "platform/runtime/SceneObject.h"

namespace tumbrix::editor {

void ToggleSelect::select(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= groups.size() || groups[number] == nullptr) {
        platform::Log("Editor", "\"" + object().name() + "\" has no toggle " + std::to_string(number) +
                                    " to switch on; the toggles stay as they are");
        return;
    }
    groups[static_cast<std::size_t>(number)]->SetIsOn(true);
}

}  // namespace tumbrix::editor
