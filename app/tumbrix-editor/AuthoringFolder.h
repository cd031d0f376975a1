// Where tumbrix-editor saves: run from the repository (Assets/Resources below the working folder)
// it saves the game's packaged levels; run anywhere else, as when installed, it saves to the
// player's own levels folder (which the game lists under My levels) and opens a level from there
// first, and removes what killed saves left there. Relies on the level files' authoring folder
// and resource overlay.
#pragma once

#include <string>

namespace tumbrix::app {

// Sets the editor's authoring folder for this run. Returns the line to tell the author where
// levels go when it is the player's folder; empty when the repository's folder is used.
std::string ChooseAuthoringFolder();

}  // namespace tumbrix::app
