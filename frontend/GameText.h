// Connects the level catalogue's set names to the localization table, so MapName::DifficultName
// gives the set's name in the current language. Call once at start-up, after the table is loaded.
#pragma once

namespace tumbrix {

void ConnectCatalogueToLocalization();

}  // namespace tumbrix
