// Key chords: see KeyChord.h.
#include "platform/input/KeyChord.h"

namespace platform {

bool ModifierHeld(const InputState& keys, KeyModifier modifier) {
    const bool shift = keys.GetKey("left shift") || keys.GetKey("right shift");
    const bool ctrl = keys.GetKey("left ctrl") || keys.GetKey("right ctrl");
    switch (modifier) {
        case KeyModifier::Shift:
            return shift && !ctrl;
        case KeyModifier::Ctrl:
            return ctrl && !shift;
        case KeyModifier::CtrlShift:
            return ctrl && shift;
        case KeyModifier::None:
            break;
    }
    return !shift && !ctrl;
}

bool ChordDown(const InputState& keys, std::string_view key, KeyModifier modifier) {
    return keys.GetKeyDown(key) && ModifierHeld(keys, modifier);
}

bool ChordHeld(const InputState& keys, std::string_view key, KeyModifier modifier) {
    return keys.GetKey(key) && ModifierHeld(keys, modifier);
}

}  // namespace platform
