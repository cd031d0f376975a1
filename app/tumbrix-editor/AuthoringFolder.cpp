// ChooseAuthoringFolder: the repository's levels when they are below the working folder,
// otherwise the player's own. What killed saves left in the chosen folder is removed there.
#include "app/tumbrix-editor/AuthoringFolder.h"

#include <filesystem>
#include <system_error>

#include "levels/FileManager.h"
#include "levels/PlayerLevels.h"
#include "levels/ResourceText.h"

namespace tumbrix::app {

std::string ChooseAuthoringFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory(FileManager::AuthoringFolder(), ec)) {
        FileManager::RemoveStaleSaveFiles(FileManager::AuthoringFolder());
        return {};
    }
    const std::string folder = PlayerLevelsFolder();
    FileManager::SetAuthoringFolder(folder);
    SetResourceOverlay(folder);
    FileManager::RemoveStaleSaveFiles(folder);
    return "tumbrix-editor: levels are saved to " + folder + " (the game lists them under My levels)";
}

}  // namespace tumbrix::app
