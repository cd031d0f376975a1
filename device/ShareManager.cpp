// ShareManager: one static Java call per share on the device. Elsewhere an invitation goes to
// the system's share sheet where there is one (a browser's), else it is copied as title, text
// and link on lines of their own (empty parts left out), which a player can paste into any
// message.
#include "device/ShareManager.h"

#include "device/DevicePlugin.h"
#include "platform/runtime/Log.h"
#include "platform/system/SystemFacts.h"

namespace tumbrix {
namespace {

PluginClass _plugin{ShareManager::libClassName};

}  // namespace

void ShareManager::ShareImage(const std::string& fileName) {
    _shareImage(fileName);
}

void ShareManager::ShareLink(const std::string& title, const std::string& text, const std::string& link) {
    _shareLink(title, text, link);
}

void ShareManager::_shareImage(const std::string& fileName) {
    if (!DevicePluginPresent()) {
        platform::Log("Share", "sharing an image needs the device; \"" + fileName + "\" not shared");
        return;
    }
    _plugin.Get().CallStaticVoid("ShareImage", {fileName});
}

void ShareManager::_shareLink(const std::string& title, const std::string& text, const std::string& link) {
    if (!DevicePluginPresent()) {
        if (platform::SystemFacts::Current().ShareLink(title, text, link)) {
            platform::Log("Share", "handed the invitation to the system's share sheet: " + link);
            return;
        }
        std::string clip;
        for (const std::string* part : {&title, &text, &link}) {
            if (part->empty()) continue;
            if (!clip.empty()) clip += '\n';
            clip += *part;
        }
        platform::SystemFacts::Current().SetClipboardText(clip);
        platform::Log("Share", "copied the invitation (title, text and link) to the clipboard: " + link);
        return;
    }
    _plugin.Get().CallStaticVoid("ShareLink", {title, text, link});
}

}  // namespace tumbrix
