// The input service as game code sees it: the frame's InputState and the GestureTracker, reached
// through Input::Current(). Relies on a backend owning one Input and installing it with an
// InputScope at start-up (a test does the same). It does not pump events: that is the backend's.
#pragma once

#include "platform/input/GestureTracker.h"
#include "platform/input/InputState.h"

namespace platform {

struct Input {
    InputState state;
    GestureTracker gestures;

    // The installed input. Asserts (aborts with a message) when no backend installed one.
    static Input& Current();
    static bool IsInstalled();
};

// Installs an Input as Current() for its lifetime and puts back whatever was installed before,
// so scopes nest (a test inside a backend). The Input must outlive the scope.
class InputScope {
public:
    explicit InputScope(Input& input);
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    Input* previous_;
};

}  // namespace platform
