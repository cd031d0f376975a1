// ScreenType: the device classes a screen size is matched to for store screenshots, with each
// class's name (used in preference keys) and file-name prefix. Plain values; no I/O.
#pragma once

#include <string_view>

namespace tumbrix {

enum class ScreenType : int {
    iPhone4 = 1,
    iPhone6Plus = 2,
    iPadPro = 3,
    Icon = 4,
    mac = 5,
    iPhoneX = 6,
};

// "iPhone4", "iPhone6Plus", ...; "" for a value outside the enumeration.
constexpr std::string_view ScreenTypeName(ScreenType type) {
    switch (type) {
        case ScreenType::iPhone4:
            return "iPhone4";
        case ScreenType::iPhone6Plus:
            return "iPhone6Plus";
        case ScreenType::iPadPro:
            return "iPadPro";
        case ScreenType::Icon:
            return "Icon";
        case ScreenType::mac:
            return "mac";
        case ScreenType::iPhoneX:
            return "iPhoneX";
    }
    return {};
}

// "i4-", "i6+", "iPad-", "Icon-", "Mac-", "iX-"; "" for a value outside the enumeration.
constexpr std::string_view ScreenTypePrefix(ScreenType type) {
    switch (type) {
        case ScreenType::iPhone4:
            return "i4-";
        case ScreenType::iPhone6Plus:
            return "i6+";
        case ScreenType::iPadPro:
            return "iPad-";
        case ScreenType::Icon:
            return "Icon-";
        case ScreenType::mac:
            return "Mac-";
        case ScreenType::iPhoneX:
            return "iX-";
    }
    return {};
}

}  // namespace tumbrix
