// ShareManager: hands an image file, or a title, a text and a link, to the device's sharing
// through the static methods of com.corvane.android.device.ShareManager. Where the plugin is
// absent (the desktop) a link goes to the clipboard instead, with one log line, and an image is
// not shared (logged). Static operations only; keeps nothing but the class handle.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace tumbrix {

class ShareManager : public platform::Component {
public:
    static constexpr std::string_view libClassName = "com.corvane.android.device.ShareManager";

    static void ShareImage(const std::string& fileName);
    // The three strings reach the device unchanged and in this order, empty ones included.
    static void ShareLink(const std::string& title, const std::string& text, const std::string& link);

    static void _shareImage(const std::string& fileName);
    static void _shareLink(const std::string& title, const std::string& text, const std::string& link);
};

}  // namespace tumbrix
