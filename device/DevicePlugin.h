// Where the native device plugin can be reached, and a handle on one of its Java classes that is
// looked up once and kept. Relies on the engine's Java bridge and system facts; makes no plugin
// call itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/java/JavaBridge.h"

namespace tumbrix {

// True on Android with a Java bridge installed: the game's one answer to "is this the device?".
// It picks the device implementation, and the menus show the store's own buttons only where it
// holds. Elsewhere (the desktop) the game uses its do-nothing device, consent reads as not
// initialized and sharing goes to the clipboard.
bool DevicePluginPresent();

// A Java class handle made on first use and kept for the run. A handle belongs to the bridge
// that made it, so when another bridge has been installed since (a test's next backend) the
// class is looked up again on the new one.
class PluginClass {
public:
    explicit PluginClass(std::string_view className) : className_(className) {}

    // The handle on the installed bridge (which must exist). Invalid when the class is not found;
    // calls on it are then logged and ignored by the bridge.
    const platform::JavaClass& Get();

private:
    std::string_view className_;
    platform::JavaClass class_;
    std::uint64_t bridgeSerial_ = 0;  // 0: not looked up yet
};

}  // namespace tumbrix
