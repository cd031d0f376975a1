// GlTextureStore: upload with flipped rows (GL's first row is the bottom), repeat wrap, mipmaps;
// files are read through PngCodec. Lookups by name never copy the name once it is known.
#include "platform/gl/GlTextureStore.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/gl/RenderLog.h"
#include "platform/image/PngCodec.h"

namespace platform::gl {

GlTexture UploadTextureLevels(const RgbaImage& base, const std::vector<RgbaImage>& smaller, bool repeat,
                              bool mipmaps) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (base.Empty() || base.width > maxSide || base.height > maxSide) {
        RenderLog("texture: a %dx%d image cannot be a texture here (largest side %d)", base.width,
                  base.height, maxSide);
        return GlTexture();
    }
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 base.pixels.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The levels are made on the CPU: a software driver's own mip-map generation compiles a blit
    // program on first use, which took 70-90 ms at start-up.
    const GLint levels = mipmaps ? static_cast<GLint>(smaller.size()) : 0;
    for (GLint level = 1; level <= levels; ++level) {
        const RgbaImage& image = smaller[static_cast<std::size_t>(level - 1)];
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return texture;
}

GlTexture UploadTexture(const RgbaImage& image, bool repeat, bool mipmaps) {
    if (image.Empty()) return UploadTextureLevels(image, {}, repeat, mipmaps);
    // GL's first row is the bottom one, so the rows go up flipped: uv (0, 0) is bottom-left.
    const RgbaImage flipped = FlippedRows(image);
    return UploadTextureLevels(flipped, mipmaps ? MipLevels(flipped) : std::vector<RgbaImage>(), repeat,
                               mipmaps);
}

GlTextureStore::GlTextureStore(std::string resourcesFolder) : folder_(std::move(resourcesFolder)) {
    white_ = UploadTexture(RgbaImage(1, 1, {255, 255, 255, 255}), true, false);
    flatNormal_ = UploadTexture(RgbaImage(1, 1, {128, 128, 255, 255}), true, false);
    noDistortion_ = UploadTexture(RgbaImage(1, 1, {128, 128, 128, 255}), true, false);
}

void GlTextureStore::Add(std::string_view name, const RgbaImage& image) {
    if (image.Empty()) {
        RenderLog("texture: [%.*s] empty image not added", static_cast<int>(name.size()), name.data());
        return;
    }
    auto found = textures_.find(name);
    if (found == textures_.end()) found = textures_.emplace(std::string(name), GlTexture()).first;
    found->second = UploadTexture(image, true, true);
}

void GlTextureStore::AddLevels(std::string_view name, const RgbaImage& flipped,
                               const std::vector<RgbaImage>& smaller) {
    GlTexture texture = UploadTextureLevels(flipped, smaller, true, true);
    if (!texture) return;
    auto found = textures_.find(name);
    if (found == textures_.end()) found = textures_.emplace(std::string(name), GlTexture()).first;
    found->second = std::move(texture);
}

bool GlTextureStore::Has(std::string_view name) const {
    auto found = textures_.find(name);
    return found != textures_.end() && found->second;
}

GLuint GlTextureStore::Find(std::string_view name) {
    if (name.empty()) return 0;
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.Get();
    GlTexture texture;
    if (!folder_.empty()) {
        for (const char* extension : {".png", ".jpg"}) {
            std::filesystem::path path = std::filesystem::path(folder_) / (std::string(name) + extension);
            std::error_code error;
            if (!std::filesystem::exists(path, error)) continue;
            if (auto image = LoadImageFile(path.string())) texture = UploadTexture(*image, true, true);
            break;
        }
    }
    if (!texture) {
        RenderLog("texture: [%.*s] not found in '%s'; drawing without it", static_cast<int>(name.size()),
                  name.data(), folder_.c_str());
    }
    return textures_.emplace(std::string(name), std::move(texture)).first->second.Get();
}

}  // namespace platform::gl
