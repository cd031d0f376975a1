// Input::Current() and its installer. Relies on nothing else; a missing install is a broken
// start-up, so it stops the program with a message instead of handing out a dangling object.
#include "platform/input/Input.h"

#include "platform/runtime/Assert.h"

namespace platform {
namespace {
Input* g_current = nullptr;
}

Input& Input::Current() {
    TUMBRIX_ASSERT(g_current != nullptr, "Input::Current() used but no backend installed an Input");
    return *g_current;
}

bool Input::IsInstalled() {
    return g_current != nullptr;
}

InputScope::InputScope(Input& input) : previous_(g_current) {
    g_current = &input;
}
InputScope::~InputScope() {
    g_current = previous_;
}

}  // namespace platform
