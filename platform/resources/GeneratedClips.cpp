#include "platform/resources/GeneratedClips.h"

#include <algorithm>
#include <functional>
#include <system_error>

namespace platform {

std::vector<std::string> GeneratedClipsToPreload(const std::filesystem::path& generatedRoot) {
    std::vector<std::string> clips;
    for (const char* folder : {"Music", "Sounds"}) {
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(generatedRoot / folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            const std::string extension = it->path().extension().string();
            if (extension == ".wav" || extension == ".ogg")
                clips.push_back(std::string(folder) + "/" + it->path().stem().string());
        }
    }
    std::sort(clips.begin(), clips.end(), std::greater<>());
    return clips;
}

}  // namespace platform
