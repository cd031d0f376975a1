// Sprites by name on a few atlas textures (pages). The pages are packed at build time by
// tools/gen_atlas and handed in one by one as they are loaded (AddPage), or packed here from
// named RGBA images (Build: pictures read from a folder, tests). Lookups by name allocate
// nothing. Needs a current GL context when pages are added; the atlas owns its textures.
// Page textures hold the rows as the picture has them (the first row at v = 0); the frames'
// uv corners say which way up, so no page is copied to flip it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/GlHandles.h"
#include "platform/image/AtlasLayout.h"
#include "platform/image/Image.h"

namespace platform::gl {

using platform::NamedImage;

struct SpriteFrame {
    GLuint texture = 0;
    glm::vec2 uvMin{0.f};  // at the bottom-left of the sprite
    glm::vec2 uvMax{1.f};  // at the top-right
    int width = 0;         // pixels of the source image
    int height = 0;
};

// Every .png / .jpg / .jpeg under `folder`, named by the path relative to it with '/' between
// folders and without the extension ("PromoteImage/ball"). Unreadable files log and are skipped.
std::vector<NamedImage> LoadSpriteFolder(const std::string& folder);

// An empty page texture of that size (clamped, linear, no mip-maps), or none after a log line
// when the driver cannot hold it; then its rows go in with UploadAtlasRows.
GlTexture AllocateAtlasPage(int width, int height);
void UploadAtlasRows(GLuint texture, const RgbaImage& page, int firstRow, int rows);
GlTexture UploadAtlasPage(const RgbaImage& page);

class SpriteAtlas {
public:
    static constexpr int kPageSize = kAtlasPageSize;
    static constexpr int kGutter = kAtlasGutter;

    SpriteAtlas() = default;
    // Drops every page and packs the images; a later image with the same name replaces the
    // earlier one.
    void Build(std::vector<NamedImage> images);
    // Takes over `texture` as page `page` of `index` and adds that page's sprites. With
    // `replacing` its sprites replace any of the same name for good: pages added later without
    // it leave those names alone (pictures packaged with the game over generated ones).
    void AddPage(GlTexture texture, const AtlasIndex& index, int page, bool replacing = false);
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
    std::unordered_set<std::string, Hash, std::equal_to<>> replaced_;
};

}  // namespace platform::gl
