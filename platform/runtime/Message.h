// The argument of a named message or named operation (SendMessage, Invoke): none, int, float,
// bool, string or an untyped pointer. A handler registered for one argument type receives only
// messages carrying that type; a mismatch is logged and the handler is not called.
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace platform {

using MessageArg = std::variant<std::monostate, int, float, bool, std::string, void*>;
using MessageHandler = std::function<void(const MessageArg&)>;

}  // namespace platform
