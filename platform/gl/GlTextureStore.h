// Scene textures by name: images handed in by the program (generated at build or run time) and
// images loaded on first use from the resources folder ("<folder>/<name>.png", then ".jpg").
// Scene textures repeat (scrolling offsets grow without bound) and are mip-mapped. A name that
// cannot be found logs one line once and then reads as "missing" (0); the caller draws with a
// neutral texture instead. Lookups after the first allocate nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlHandles.h"
#include "platform/image/Image.h"

namespace platform::gl {

// Uploads RGBA pixels (top row first) so that uv (0, 0) is the picture's bottom-left corner.
// An empty image, or one larger than the driver's largest texture, logs a line and gives none.
GlTexture UploadTexture(const RgbaImage& image, bool repeat, bool mipmaps);
// The same from rows already bottom-up, with the smaller mip levels made beforehand (MipLevels
// of the flipped picture; ignored without `mipmaps`).
GlTexture UploadTextureLevels(const RgbaImage& flipped, const std::vector<RgbaImage>& smaller, bool repeat,
                              bool mipmaps);

class GlTextureStore {
public:
    explicit GlTextureStore(std::string resourcesFolder = {});

    // Adds or replaces the texture called `name`.
    void Add(std::string_view name, const RgbaImage& image);
    // The same from rows already bottom-up and their mip levels (made off the main thread).
    void AddLevels(std::string_view name, const RgbaImage& flipped, const std::vector<RgbaImage>& smaller);
    // The texture for `name`, loading it from the resources folder on first use; 0 when missing.
    GLuint Find(std::string_view name);
    bool Has(std::string_view name) const;

    GLuint White() const { return white_.Get(); }
    GLuint FlatNormal() const { return flatNormal_.Get(); }
    GLuint NoDistortion() const { return noDistortion_.Get(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string folder_;
    std::unordered_map<std::string, GlTexture, Hash, std::equal_to<>> textures_;  // empty = missing
    GlTexture white_;
    GlTexture flatNormal_;
    GlTexture noDistortion_;
};

}  // namespace platform::gl
