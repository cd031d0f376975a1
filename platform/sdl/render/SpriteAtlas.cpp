// SpriteAtlas: tallest-first shelf packing into pages; a sprite larger than a page gets a page of
// its own. Pixels are copied with their gutter, then each page is uploaded without repeat.
#include "platform/sdl/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/image/PngCodec.h"
#include "platform/sdl/render/GlTextureStore.h"
#include "platform/sdl/render/RenderLog.h"

namespace platform::sdl {

std::vector<NamedImage> LoadSpriteFolder(const std::string& folder) {
    std::vector<NamedImage> images;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        RenderLog("sprites: [%s] is not a folder; no sprites loaded", folder.c_str());
        return images;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());  // stable names-to-pages whatever the file system order
    for (const auto& file : files) {
        auto image = LoadImageFile(file.string());
        if (!image) continue;
        std::filesystem::path relative = std::filesystem::relative(file, folder, error);
        relative.replace_extension();
        images.push_back({relative.generic_string(), std::move(*image)});
    }
    return images;
}

namespace {

struct Placement {
    int page = 0;
    int x = 0;  // top-left of the sprite's pixels (inside its gutter), rows from the top
    int y = 0;
};

// Copies the sprite and repeats its outer pixels into the gutter.
void Blit(RgbaImage& page, const RgbaImage& sprite, int left, int top, int gutter) {
    for (int y = -gutter; y < sprite.height + gutter; ++y) {
        const int sy = std::clamp(y, 0, sprite.height - 1);
        for (int x = -gutter; x < sprite.width + gutter; ++x) {
            const int sx = std::clamp(x, 0, sprite.width - 1);
            const int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
            page.Set(px, py, sprite.At(sx, sy));
        }
    }
}

}  // namespace

void SpriteAtlas::Build(std::vector<NamedImage> images) {
    pages_.clear();
    frames_.clear();
    // Last one of a name wins; drop empties with a log line.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].image.Empty()) {
            RenderLog("sprites: [%s] empty image skipped", images[i].name.c_str());
            continue;
        }
        byName[images[i].name] = i;
    }
    std::vector<std::size_t> order;
    for (const auto& [name, index] : byName) order.push_back(index);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return images[a].image.height > images[b].image.height;
    });

    std::vector<RgbaImage> pixels;
    std::vector<Placement> placed(images.size());
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int currentPage = -1;
    const int g = kGutter;
    for (std::size_t index : order) {
        const RgbaImage& sprite = images[index].image;
        const int w = sprite.width + 2 * g, h = sprite.height + 2 * g;
        if (w > kPageSize || h > kPageSize) {
            pixels.emplace_back(w, h);
            placed[index] = {static_cast<int>(pixels.size()) - 1, g, g};
            continue;  // a page of its own; the open shelf page stays current
        }
        if (currentPage < 0 || shelfX + w > kPageSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (currentPage < 0 || shelfY + h > kPageSize) {
            pixels.emplace_back(kPageSize, kPageSize);
            currentPage = static_cast<int>(pixels.size()) - 1;
            shelfX = shelfY = shelfHeight = 0;
        }
        placed[index] = {currentPage, shelfX + g, shelfY + g};
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    for (std::size_t index : order) {
        Blit(pixels[placed[index].page], images[index].image, placed[index].x, placed[index].y, g);
    }
    for (const RgbaImage& page : pixels) pages_.push_back(UploadTexture(page, false, false));
    for (std::size_t index : order) {
        const RgbaImage& sprite = images[index].image;
        const Placement& p = placed[index];
        const auto pw = static_cast<float>(pixels[p.page].width);
        const auto ph = static_cast<float>(pixels[p.page].height);
        SpriteFrame frame;
        frame.texture = pages_[p.page].Get();
        frame.width = sprite.width;
        frame.height = sprite.height;
        // Texture rows are flipped on upload: v = 1 - row / height.
        frame.uvMin = {p.x / pw, 1.f - (p.y + sprite.height) / ph};
        frame.uvMax = {(p.x + sprite.width) / pw, 1.f - p.y / ph};
        frames_[images[index].name] = frame;
    }
}

const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) return &found->second;
    // The exact name has been tried first. Endings match in lower case only, and a name that is
    // nothing but an ending is not stripped.
    for (std::string_view ending : {".png", ".jpg", ".jpeg"}) {
        if (name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending) {
            found = frames_.find(name.substr(0, name.size() - ending.size()));
            if (found != frames_.end()) return &found->second;
        }
    }
    return nullptr;
}

}  // namespace platform::sdl
