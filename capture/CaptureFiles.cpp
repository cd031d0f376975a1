// CaptureFiles: the captures' folder and the checked write of one PNG file into it. The folder is
// made on the first write, so a run that captures nothing leaves no trace in the data folder.
#include "capture/CaptureFiles.h"

#include <string>
#include <system_error>

#include "levels/FileManager.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace tumbrix::CaptureFiles {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path Folder() {
    if (!Override().empty()) return Override();
    return FileManager::DocumentPath(std::string(kDefaultFolderName));
}

void SetFolder(std::filesystem::path folder) {
    Override() = std::move(folder);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool WritePng(std::string_view fileName, const platform::PixelImage& image) {
    if (!IsPlainFileName(fileName)) {
        platform::Log("Capture", "refusing to write \"" + std::string(fileName) +
                                     "\": a capture is named by a plain file name");
        return false;
    }
    if (image.width <= 0 || image.height <= 0) {
        platform::Log("Capture",
                      "nothing to write to \"" + std::string(fileName) + "\": the picture is empty");
        return false;
    }
    const std::filesystem::path folder = Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        platform::Log("Capture",
                      "cannot make the capture folder \"" + folder.string() + "\": " + error.message());
        return false;
    }
    const std::filesystem::path file = folder / std::filesystem::path(std::string(fileName));
    if (!platform::WritePng(file.string(), image)) {
        platform::Log("Capture", "could not write \"" + file.string() + "\"");
        return false;
    }
    return true;
}

}  // namespace tumbrix::CaptureFiles
