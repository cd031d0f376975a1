// GlTextureStore: upload with flipped rows (GL's first row is the bottom), repeat wrap, mipmaps;
// files are read through PngCodec. Lookups by name never copy the name once it is known.
#include "platform/sdl/render/GlTextureStore.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/image/PngCodec.h"
#include "platform/sdl/render/RenderLog.h"

namespace platform::sdl {

GlTexture UploadTexture(const RgbaImage& image, bool repeat, bool mipmaps) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (image.Empty() || image.width > maxSide || image.height > maxSide) {
        RenderLog("texture: a %dx%d image cannot be a texture here (largest side %d)", image.width,
                  image.height, maxSide);
        return GlTexture();
    }
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one, so the rows go up flipped: uv (0, 0) is bottom-left.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (int row = 0; row < image.height; ++row) {
        std::copy_n(image.pixels.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes,
                    flipped.data() + static_cast<std::size_t>(image.height - 1 - row) * rowBytes);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

// Makes GL textures at once, so the context must be current before a store is built.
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

// Find also stores names it could not load, as empty handles, so an entry alone proves nothing. No
// file is looked for here.
bool GlTextureStore::Has(std::string_view name) const {
    auto found = textures_.find(name);
    return found != textures_.end() && found->second;
}

// The outcome is stored even when loading fails, so each name costs one disk search and one log
// line; a later Add or AddLevels can still fill the entry.
GLuint GlTextureStore::Find(std::string_view name) {
    if (name.empty()) return 0;
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.Get();
    GlTexture texture;
    if (!folder_.empty()) {
        for (const char* extension : {".png", ".jpg"}) {
            std::filesystem::path path = std::filesystem::path(folder_) / (std::string(name) + extension);
            // With the error code, a failed check counts as no file instead of throwing.
            std::error_code error;
            if (!std::filesystem::exists(path, error)) continue;
            if (auto image = LoadImageFile(path.string())) texture = UploadTexture(*image, true, true);
            // The first file that exists decides: an unreadable .png is not followed by a try at
            // the .jpg.
            break;
        }
    }
    if (!texture) {
        RenderLog("texture: [%.*s] not found in '%s'; drawing without it", static_cast<int>(name.size()),
                  name.data(), folder_.c_str());
    }
    return textures_.emplace(std::string(name), std::move(texture)).first->second.Get();
}

}  // namespace platform::sdl
