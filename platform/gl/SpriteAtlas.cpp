// SpriteAtlas: pages from the build-time packer or from PackAtlas here, uploaded with their rows
// as they are; a sprite's v runs from its bottom row (larger v) to its top row.
#include "platform/gl/SpriteAtlas.h"

#include "platform/gl/RenderLog.h"

namespace platform::gl {

std::vector<NamedImage> LoadSpriteFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        RenderLog("sprites: [%s] is not a folder; no sprites loaded", folder.c_str());
        return {};
    }
    return LoadPictures(ListPictureFiles(folder));
}

GlTexture AllocateAtlasPage(int width, int height) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        RenderLog("sprites: a %dx%d atlas page cannot be a texture here (largest side %d)", width, height,
                  maxSide);
        return GlTexture();
    }
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

void UploadAtlasRows(GLuint texture, const RgbaImage& page, int firstRow, int rows) {
    if (texture == 0 || rows <= 0) return;
    ++TextureGeneration();
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, page.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    page.pixels.data() + static_cast<std::size_t>(firstRow) * page.width * 4);
}

GlTexture UploadAtlasPage(const RgbaImage& page) {
    GlTexture texture = AllocateAtlasPage(page.width, page.height);
    UploadAtlasRows(texture.Get(), page, 0, page.height);
    return texture;
}

void SpriteAtlas::Build(std::vector<NamedImage> images) {
    pages_.clear();
    frames_.clear();
    replaced_.clear();
    const PackedAtlas packed = PackAtlas(images);
    for (std::size_t p = 0; p < packed.pages.size(); ++p)
        AddPage(UploadAtlasPage(packed.pages[p]), packed.index, static_cast<int>(p));
}

void SpriteAtlas::AddPage(GlTexture texture, const AtlasIndex& index, int page, bool replacing) {
    if (!texture || page < 0 || page >= static_cast<int>(index.pages.size())) return;
    const auto pw = static_cast<float>(index.pages[page].width);
    const auto ph = static_cast<float>(index.pages[page].height);
    const GLuint name = texture.Get();
    pages_.push_back(std::move(texture));
    for (const AtlasSprite& s : index.sprites) {
        if (s.page != page) continue;
        if (replacing)
            replaced_.insert(s.name);
        else if (replaced_.find(std::string_view(s.name)) != replaced_.end())
            continue;
        SpriteFrame frame;
        frame.texture = name;
        frame.width = s.width;
        frame.height = s.height;
        frame.uvMin = {s.x / pw, (s.y + s.height) / ph};
        frame.uvMax = {(s.x + s.width) / pw, s.y / ph};
        frames_[s.name] = frame;
    }
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) return &found->second;
    for (std::string_view ending : {".png", ".jpg", ".jpeg"}) {
        if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending) {
            found = frames_.find(name.substr(0, name.size() - ending.size()));
            if (found != frames_.end()) return &found->second;
        }
    }
    return nullptr;
}

}  // namespace platform::gl
