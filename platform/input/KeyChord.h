// Keys with a modifier: a chord is taken only with exactly its modifier held (of Shift and Ctrl,
// either side), so "h" and Shift+"h" never both act. A modifier let go within the frame still
// counts as held in it, so a quick chord on a slow frame is not lost. Relies on InputState.
#pragma once

#include <string_view>

#include "platform/input/InputState.h"

namespace platform {

enum class KeyModifier { None, Shift, Ctrl, CtrlShift };

// Whether exactly `modifier` is held of Shift and Ctrl (None: neither; CtrlShift: both).
bool ModifierHeld(const InputState& keys, KeyModifier modifier);
// `key` went down this frame with exactly `modifier` held.
bool ChordDown(const InputState& keys, std::string_view key, KeyModifier modifier);
// `key` is held with exactly `modifier` held.
bool ChordHeld(const InputState& keys, std::string_view key, KeyModifier modifier);

}  // namespace platform
