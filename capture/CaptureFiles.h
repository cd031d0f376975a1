// Where the capture tools write their PNG files: one folder, by default "Captures" in the game's
// persistent data folder, or the folder an option names. A file name handed in is a plain name
// inside that folder, never a path. Relies on FileManager for the data folder and the desktop
// renderer's PNG encoder; it reads no pixels itself.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/render/Renderer.h"

namespace tumbrix::CaptureFiles {

inline constexpr std::string_view kDefaultFolderName = "Captures";

// The folder the captures go to (not created until the first file is written).
std::filesystem::path Folder();
// Makes `folder` the captures' folder (a command-line option, a test); empty: back to the default.
void SetFolder(std::filesystem::path folder);

// A name without any folder part: not empty, not "." or "..", no '/', '\\' or NUL, at most 255
// bytes.
bool IsPlainFileName(std::string_view name);

// Creates or empties Folder()/fileName and writes `image` (rows bottom-up, as the renderer reads
// them) as PNG; the folder is made when missing. False, with one log line, when the name is not a
// plain file name, the image is empty or the file cannot be written.
bool WritePng(std::string_view fileName, const platform::PixelImage& image);

}  // namespace tumbrix::CaptureFiles
