// Sprites by name packed into a few atlas textures (shelf packing, 2-pixel gutters filled with
// each sprite's edge pixels so filtering does not bleed). Built once from named RGBA images,
// e.g. generated ones or PNG/JPEG files read from a sprite folder. Lookups by name allocate
// nothing. Needs a current GL context when built; the atlas owns its textures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/image/Image.h"
#include "platform/sdl/render/GlHandles.h"

namespace platform::sdl {

struct NamedImage {
    std::string name;
    RgbaImage image;
};

struct SpriteFrame {
    GLuint texture = 0;
    glm::vec2 uvMin{0.f};  // bottom-left of the sprite in the atlas
    glm::vec2 uvMax{1.f};  // top-right
    int width = 0;         // pixels of the source image
    int height = 0;
};

// Every .png / .jpg / .jpeg under `folder`, named by the path relative to it with '/' between
// folders and without the extension ("PromoteImage/ball"). Unreadable files log and are skipped.
std::vector<NamedImage> LoadSpriteFolder(const std::string& folder);

class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kGutter = 2;

    SpriteAtlas() = default;
    // Packs the images; a later image with the same name replaces the earlier one.
    void Build(std::vector<NamedImage> images);
    // Null when no sprite has that name. A name given with a ".png" / ".jpg" ending also finds
    // the sprite stored without it.
    const SpriteFrame* Find(std::string_view name) const;
    std::size_t SpriteCount() const { return frames_.size(); }
    std::size_t PageCount() const { return pages_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<GlTexture> pages_;
    std::unordered_map<std::string, SpriteFrame, Hash, std::equal_to<>> frames_;
};

}  // namespace platform::sdl
