// Key chords: see KeyChord.h.
#include "platform/input/KeyChord.h"

namespace platform {

namespace {

// Held now, or let go within this frame: on a slow frame a quick chord (modifier down, key down,
// key up, modifier up) arrives all at once, and the key still came with its modifier.
bool Down(const InputState& keys, std::string_view key) {
    return keys.GetKey(key) || keys.GetKeyUp(key);
}

}  // namespace

bool ModifierHeld(const InputState& keys, KeyModifier modifier) {
    const bool shift = Down(keys, "left shift") || Down(keys, "right shift");
    const bool ctrl = Down(keys, "left ctrl") || Down(keys, "right ctrl");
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
