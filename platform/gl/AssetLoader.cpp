// AssetLoader: the worker reads and decodes in a fixed order (icon, first pages, packaged
// pictures, later pages, textures) and queues results; the main thread uploads them. Only the
// main thread touches GL and the renderer.
#include "platform/gl/AssetLoader.h"

#include <fstream>
#include <iterator>
#include <set>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/RenderLog.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace platform::gl {
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxIndexBytes = 4u << 20;

// The index beside the pages, if it still describes `pictures` (or, for a build that ships the
// atlas alone, if it reads); otherwise why not.
std::shared_ptr<AtlasIndex> ReadCurrentIndex(const fs::path& file, const std::vector<PictureFile>& pictures,
                                             bool atlasOnly, std::string& why) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error) {
        why = "no atlas index at " + file.string();
        return nullptr;
    }
    if (bytes > kMaxIndexBytes) {
        why = "the atlas index " + file.string() + " is larger than 4 MiB";
        return nullptr;
    }
    const fs::file_time_type written = fs::last_write_time(file, error);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (error || !in) {
        why = "the atlas index " + file.string() + " cannot be read";
        return nullptr;
    }
    std::string problem;
    std::optional<AtlasIndex> index = ReadAtlasIndex(text, problem);
    if (!index) {
        why = "the atlas index " + file.string() + " is broken (" + problem + ")";
        return nullptr;
    }
    const std::string stale = atlasOnly ? std::string() : AtlasStaleness(*index, pictures, written);
    if (!stale.empty()) {
        why = "the atlas index " + file.string() + " is out of date (" + stale + ")";
        return nullptr;
    }
    return std::make_shared<AtlasIndex>(std::move(*index));
}

// Page `page` of the index as decoded from its file, or nothing when it does not match.
std::optional<RgbaImage> LoadPage(const fs::path& folder, const AtlasIndex& index, int page,
                                  std::string& why) {
    const AtlasPage& info = index.pages[page];
    std::optional<RgbaImage> image = LoadImageFile((folder / info.file).string());
    if (!image) {
        why = "atlas page " + info.file + " cannot be read";
        return std::nullopt;
    }
    if (image->width != info.width || image->height != info.height) {
        why = "atlas page " + info.file + " is " + std::to_string(image->width) + "x" +
              std::to_string(image->height) + ", the index says " + std::to_string(info.width) + "x" +
              std::to_string(info.height);
        return std::nullopt;
    }
    return image;
}

}  // namespace

AssetLoader::AssetLoader(AssetFolders folders, AssetLoaderWarmUp warmUp)
    : folders_(std::move(folders)), warmUp_(std::move(warmUp)) {
    if (kWorkerThread) worker_ = std::thread([this] { Work(); });
}

AssetLoader::~AssetLoader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        changed_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
    PassOnLines();
}

void AssetLoader::PassOnLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
    }
    for (const auto& [tag, line] : lines) platform::Log(tag, line);
}

void AssetLoader::Publish(std::vector<Item>& items, bool first) {
    std::lock_guard lock(mutex_);
    for (Item& item : items) {
        if (first)
            first_.push_back(std::move(item));
        else
            later_.push_back(std::move(item));
    }
    items.clear();
    if (first) firstReady_ = true;
    changed_.notify_all();
}

void AssetLoader::Work() {
    const ScopedThreadLogSink lines([this](std::string_view tag, std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(tag, line);
    });
    WorkFirst();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return goOn_ || Stopping(); });
    }
    while (!Stopping() && WorkLaterStep()) {
    }
    std::lock_guard lock(mutex_);
    workDone_ = true;
    changed_.notify_all();
}

void AssetLoader::WorkInline(bool later) {
    if (kWorkerThread) return;
    const ScopedThreadLogSink lines(
        [this](std::string_view tag, std::string_view line) { lines_.emplace_back(tag, line); });
    if (!firstWorked_) {
        firstWorked_ = true;
        WorkFirst();
    }
    if (later && goOn_ && !workDone_) workDone_ = !WorkLaterStep();
}

void AssetLoader::WorkFirst() {
    {
        std::optional<RgbaImage> icon;
        std::error_code error;
        if (!folders_.icon.empty() && fs::exists(folders_.icon, error))
            icon = LoadImageFile(folders_.icon.string());
        std::lock_guard lock(mutex_);
        icon_ = std::move(icon);
        iconReady_ = true;
        changed_.notify_all();
    }

    if (warmUp_) warmUp_();

    // The atlas: its first pages, or everything packed here when the index does not hold.
    const fs::path atlasFolder = folders_.generated / "Atlas";
    pictures_ = ListPictureFiles(folders_.generated / "Sprites");
    std::string why;
    std::shared_ptr<const AtlasIndex> index =
        ReadCurrentIndex(atlasFolder / "sprites.atlas", pictures_, folders_.atlasOnly, why);
    std::vector<Item> first;
    for (int p = 0; index && p < index->firstPages && !Stopping(); ++p) {
        std::optional<RgbaImage> page = LoadPage(atlasFolder, *index, p, why);
        if (!page) {
            index.reset();
            first.clear();
            break;
        }
        first.push_back({Item::Kind::Page, index, p, {}, std::move(*page), {}});
    }
    if (!index && !Stopping()) {
        RenderLog("sprites: %s; packing the %zu pictures under %s at start instead", why.c_str(),
                  pictures_.size(), (folders_.generated / "Sprites").string().c_str());
        PackedAtlas packed = PackAtlas(LoadPictures(pictures_));
        auto packedIndex = std::make_shared<const AtlasIndex>(std::move(packed.index));
        for (std::size_t p = 0; p < packed.pages.size(); ++p)
            first.push_back(
                {Item::Kind::Page, packedIndex, static_cast<int>(p), {}, std::move(packed.pages[p]), {}});
    }
    // Pictures packaged with the game replace generated ones of the same name.
    if (!Stopping()) {
        const std::vector<PictureFile> own = ListPictureFiles(folders_.resources);
        if (!own.empty()) {
            PackedAtlas packed = PackAtlas(LoadPictures(own));
            auto packedIndex = std::make_shared<const AtlasIndex>(std::move(packed.index));
            for (std::size_t p = 0; p < packed.pages.size(); ++p)
                first.push_back({Item::Kind::ReplacingPage,
                                 packedIndex,
                                 static_cast<int>(p),
                                 {},
                                 std::move(packed.pages[p]),
                                 {}});
        }
    }
    index_ = index;
    nextPage_ = index ? index->firstPages : 0;
    Publish(first, true);
}

bool AssetLoader::WorkLaterStep() {
    std::vector<Item> later;
    const fs::path atlasFolder = folders_.generated / "Atlas";
    if (index_ && nextPage_ < static_cast<int>(index_->pages.size())) {
        const int p = nextPage_++;
        std::string why;
        if (std::optional<RgbaImage> page = LoadPage(atlasFolder, *index_, p, why)) {
            later.push_back({Item::Kind::Page, index_, p, {}, std::move(*page), {}});
        } else {
            // Its pictures are still there (the index matched them): pack just those again.
            std::set<std::string> names;
            for (const AtlasSprite& s : index_->sprites)
                if (s.page == p) names.insert(s.name);
            std::vector<PictureFile> files;
            for (const PictureFile& file : pictures_)
                if (names.count(SpriteNameOf(file.file))) files.push_back(file);
            RenderLog("sprites: %s; packing its %zu pictures instead", why.c_str(), files.size());
            PackedAtlas packed = PackAtlas(LoadPictures(files));
            auto packedIndex = std::make_shared<const AtlasIndex>(std::move(packed.index));
            for (std::size_t q = 0; q < packed.pages.size(); ++q)
                later.push_back(
                    {Item::Kind::Page, packedIndex, static_cast<int>(q), {}, std::move(packed.pages[q]), {}});
        }
        Publish(later, false);
        return true;
    }
    // Scene textures by their path under Generated/Textures, ready to upload with their levels.
    if (!texturesListed_) {
        texturesListed_ = true;
        textures_ = ListPictureFiles(folders_.generated / "Textures");
    }
    while (nextTexture_ < textures_.size()) {
        const PictureFile& file = textures_[nextTexture_++];
        std::optional<RgbaImage> image = LoadImageFile(file.path.string());
        if (!image || image->Empty()) continue;
        RgbaImage flipped = FlippedRows(*image);
        std::vector<RgbaImage> smaller = MipLevels(flipped);
        later.push_back({Item::Kind::Texture, nullptr, 0, SpriteNameOf(file.file), std::move(flipped),
                         std::move(smaller)});
        Publish(later, false);
        return nextTexture_ < textures_.size();
    }
    return false;
}

std::optional<RgbaImage> AssetLoader::TakeIcon() {
    WorkInline(false);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return iconReady_; });
    std::optional<RgbaImage> icon = std::exchange(icon_, std::nullopt);
    lock.unlock();
    PassOnLines();
    return icon;
}

void AssetLoader::InstallPage(GlRenderer& renderer, Item& item) {
    renderer.Sprites().AddPage(UploadAtlasPage(item.image), *item.index, item.page,
                               item.kind == Item::Kind::ReplacingPage);
}

void AssetLoader::InstallFirst(GlRenderer& renderer) {
    if (firstInstalled_) return;
    WorkInline(false);
    std::vector<Item> items;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return firstReady_; });
        items.swap(first_);
    }
    PassOnLines();
    // Generated pages first, so the packaged pictures' pages (which replace) come after them.
    for (Item& item : items)
        if (item.kind == Item::Kind::Page) InstallPage(renderer, item);
    for (Item& item : items)
        if (item.kind == Item::Kind::ReplacingPage) InstallPage(renderer, item);
    firstInstalled_ = true;
}

bool AssetLoader::InstallSome(GlRenderer& renderer, std::chrono::steady_clock::duration budget) {
    InstallFirst(renderer);
    WorkInline(true);  // without a worker: one more page or texture decoded per call
    PassOnLines();
    if (finished_) return false;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    do {
        if (!current_) {
            std::lock_guard lock(mutex_);
            if (later_.empty()) {
                finished_ = workDone_ && lines_.empty();
                return !finished_;
            }
            current_ = std::move(later_.front());
            later_.pop_front();
        }
        Item& item = *current_;
        if (item.kind == Item::Kind::Texture) {
            renderer.Textures().AddLevels(item.name, item.image, item.smaller);
            current_.reset();
            continue;
        }
        if (!currentTexture_) {
            currentTexture_ = AllocateAtlasPage(item.image.width, item.image.height);
            rowsDone_ = 0;
            if (!currentTexture_) {  // logged; the page's sprites stay missing
                current_.reset();
                continue;
            }
        }
        const int rows = std::min(kRowsPerBand, item.image.height - rowsDone_);
        UploadAtlasRows(currentTexture_.Get(), item.image, rowsDone_, rows);
        rowsDone_ += rows;
        if (rowsDone_ >= item.image.height) {
            renderer.Sprites().AddPage(std::move(currentTexture_), *item.index, item.page);
            currentTexture_ = GlTexture();
            current_.reset();
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return true;
}

void AssetLoader::LoadTheRest() {
    std::lock_guard lock(mutex_);
    goOn_ = true;
    changed_.notify_all();
}

void AssetLoader::InstallAll(GlRenderer& renderer) {
    InstallFirst(renderer);
    LoadTheRest();
    while (!finished_) {
        WorkInline(true);
        if (!current_) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !later_.empty() || workDone_; });
        }
        InstallSome(renderer, std::chrono::hours(1));
    }
}

}  // namespace platform::gl
