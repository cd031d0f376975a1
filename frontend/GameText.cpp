/*
 * Installs a lookup that holds no table of its own and asks for the current one at each call.
 */
#include "frontend/GameText.h"

#include <string>

#include "levels/MapName.h"
#include "platform/ui/Localization.h"

namespace tumbrix {

void ConnectCatalogueToLocalization() {
    MapName::SetTextForKey(
        [](std::string_view key) -> std::string { return platform::Localization::Current().Get(key); });
}

}  // namespace tumbrix
