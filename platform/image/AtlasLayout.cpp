// AtlasLayout: folder listing, shelf packing with edge-filled gutters, and the strict index
// reader. Pages are sized after every placement is known, so no page is larger than its content.
#include "platform/image/AtlasLayout.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Both caps bound what ReadAtlasIndex will collect, so a damaged index cannot grow its lists
// without end: 256 page lines, then 65536 sprite lines and, counted separately, 65536 source
// lines.
constexpr std::size_t kMaxPages = 256;
constexpr std::size_t kMaxRecords = 1 << 16;

// Takes its argument by value to lower it in place, so ".PNG" matches too. The unsigned char
// parameter matters, since std::tolower is undefined for a negative char.
bool IsPictureExtension(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Copies the sprite and repeats its outer pixels into the gutter.
void Blit(RgbaImage& page, const RgbaImage& sprite, int left, int top, int gutter) {
    for (int y = -gutter; y < sprite.height + gutter; ++y) {
        const int sy = std::clamp(y, 0, sprite.height - 1);
        const int py = top + y;
        if (py < 0 || py >= page.height) continue;
        for (int x = -gutter; x < sprite.width + gutter; ++x) {
            const int sx = std::clamp(x, 0, sprite.width - 1);
            const int px = left + x;
            if (px < 0 || px >= page.width) continue;
            page.Set(px, py, sprite.At(sx, sy));
        }
    }
}

}  // namespace

std::vector<PictureFile> ListPictureFiles(const fs::path& folder) {
    std::vector<PictureFile> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    // An error of the walk itself ends the loop and keeps what was found so far. Trouble with one
    // entry goes into fileError, so it does not stop the walk.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || !IsPictureExtension(it->path().extension().string())) continue;
        PictureFile file;
        file.path = it->path();
        file.file = fs::relative(it->path(), folder, fileError).generic_string();
        file.bytes = it->file_size(fileError);
        file.written = it->last_write_time(fileError);
        if (!fileError && !file.file.empty()) files.push_back(std::move(file));
    }
    // Directory order is unspecified, so the sort makes the list the same from run to run. It also
    // settles which of two files with one sprite name comes later, and PackAtlas keeps the later
    // one: "ball.jpg" sorts before "ball.png", so the PNG is used.
    std::sort(files.begin(), files.end(),
              [](const PictureFile& a, const PictureFile& b) { return a.file < b.file; });
    return files;
}

std::string SpriteNameOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    const std::size_t dot = file.rfind('.');
    // A dot left of the last slash belongs to a folder, not to an extension: "v1.2/ball" comes
    // back whole, while "v1.2/ball.png" loses its ".png". Of several dots in the file name only
    // the last one cuts.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string(file);
    return std::string(file.substr(0, dot));
}

// Keeps the order of `files`, which the later-name-wins rule of PackAtlas depends on. The result
// can be shorter than the input, so positions in the two lists need not match.
std::vector<NamedImage> LoadPictures(const std::vector<PictureFile>& files) {
    std::vector<NamedImage> images;
    images.reserve(files.size());
    for (const PictureFile& file : files) {
        auto image = LoadImageFile(file.path.string());
        if (image) images.push_back({SpriteNameOf(file.file), std::move(*image)});
    }
    return images;
}

PackedAtlas PackAtlas(const std::vector<NamedImage>& images, const std::vector<std::string>& first,
                      int pageSize) {
    // Last one of a name wins; drop empties with a log line.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].image.Empty()) {
            Log("Render", "sprites: [" + images[i].name + "] empty image skipped");
            continue;
        }
        // Runs after the empty check, so an empty picture does not displace an earlier good one of
        // the same name.
        byName[images[i].name] = i;
    }
    const std::set<std::string> firstNames(first.begin(), first.end());
    std::vector<std::size_t> order;
    for (const auto& [name, index] : byName) order.push_back(index);
    auto isFirst = [&](std::size_t i) { return firstNames.count(images[i].name) > 0; };
    // The order starts out sorted by name, from the map, and the stable sort keeps that for equal
    // heights, so the layout does not depend on the input order of distinct names. The `first`
    // pictures must form one unbroken run at the front, because the loop below switches groups
    // once.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (isFirst(a) != isFirst(b)) return isFirst(a);
        return images[a].image.height > images[b].image.height;
    });

    PackedAtlas atlas;
    AtlasIndex& index = atlas.index;
    const int g = kAtlasGutter;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int currentPage = -1;
    bool inFirstGroup = true;
    auto openPage = [&] {
        index.pages.push_back({0, 0, ""});
        return static_cast<int>(index.pages.size()) - 1;
    };
    // Takes the page by number, not by reference, since openPage may move the vector's storage. It
    // only widens the recorded size; the pixels are allocated after the loop.
    auto grow = [&](int page, int right, int bottom) {
        index.pages[page].width = std::max(index.pages[page].width, right);
        index.pages[page].height = std::max(index.pages[page].height, bottom);
    };
    for (std::size_t i : order) {
        const RgbaImage& sprite = images[i].image;
        if (inFirstGroup && !isFirst(i)) {
            inFirstGroup = false;
            // The pages opened so far are exactly those of the first group. When no picture
            // belongs to it, this happens on the first sprite and gives 0.
            index.firstPages = static_cast<int>(index.pages.size());
            currentPage = -1;  // the rest starts on a page of its own
        }
        // A cell includes the gutter on both sides, so with pageSize 2048 and gutter 2 a sprite of
        // up to 2044 pixels a side still fits a shared page.
        const int w = sprite.width + 2 * g, h = sprite.height + 2 * g;
        if (w > pageSize || h > pageSize) {
            const int page = openPage();
            grow(page, w, h);
            index.sprites.push_back({page, g, g, sprite.width, sprite.height, images[i].name});
            continue;  // the open shelf page stays current
        }
        // The shelf wrap comes before the page test, so that the height is checked at the new
        // shelf's top. With pageSize 2048, three 1000x100 sprites make cells of 1004x104: two fill
        // the shelf to x = 2008, the third would reach 3012, so shelfY becomes 104 and it is
        // placed at (2, 106).
        if (currentPage < 0 || shelfX + w > pageSize) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (currentPage < 0 || shelfY + h > pageSize) {
            currentPage = openPage();
            shelfX = shelfY = shelfHeight = 0;
        }
        index.sprites.push_back(
            {currentPage, shelfX + g, shelfY + g, sprite.width, sprite.height, images[i].name});
        grow(currentPage, shelfX + w, shelfY + h);
        shelfX += w;
        // Heights fall within a group and a new group opens a new page, so the first sprite on a
        // shelf sets its height.
        shelfHeight = std::max(shelfHeight, h);
    }
    // Reached with the flag still set when every packed picture is in the first group, or when
    // there are none; all pages then count as first pages.
    if (inFirstGroup) index.firstPages = static_cast<int>(index.pages.size());

    for (std::size_t p = 0; p < index.pages.size(); ++p) {
        index.pages[p].file = "atlas-" + std::to_string(p) + ".png";
        // Page sizes are final here. The default fill is zero in all four channels, so the space
        // between sprites stays transparent.
        atlas.pages.emplace_back(index.pages[p].width, index.pages[p].height);
    }
    for (const AtlasSprite& placed : index.sprites) {
        Blit(atlas.pages[placed.page], images[byName[placed.name]].image, placed.x, placed.y, g);
    }
    return atlas;
}

// The order of the records matters to ReadAtlasIndex: the header must lead, and a page must be
// listed before a sprite refers to it. Sources are written only if the caller filled them in, as
// PackAtlas leaves that list empty.
std::string WriteAtlasIndex(const AtlasIndex& index) {
    std::string out = "tumbrix-atlas " + std::to_string(kAtlasIndexVersion) + "\n";
    out += "first-pages " + std::to_string(index.firstPages) + "\n";
    for (const AtlasPage& page : index.pages)
        out +=
            "page " + std::to_string(page.width) + " " + std::to_string(page.height) + " " + page.file + "\n";
    for (const AtlasSprite& s : index.sprites) {
        out += "sprite " + std::to_string(s.page) + " " + std::to_string(s.x) + " " + std::to_string(s.y) +
               " " + std::to_string(s.width) + " " + std::to_string(s.height) + " " + s.name + "\n";
    }
    for (const AtlasSource& source : index.sources)
        out += "source " + std::to_string(source.bytes) + " " + source.file + "\n";
    return out;
}

namespace {

// One line of the index: a keyword, whole numbers separated by single spaces, then the rest.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line) {}
    // Consumes exactly one space, so a doubled space yields an empty word next, which Number
    // refuses. Without a space the whole remainder is the word and Rest becomes empty.
    std::string_view Word() {
        const std::size_t space = rest_.find(' ');
        std::string_view word = rest_.substr(0, space);
        rest_ = space == std::string_view::npos ? std::string_view() : rest_.substr(space + 1);
        return word;
    }
    template <typename T>
    bool Number(T& value, T low, T high) {
        const std::string_view word = Word();
        if (word.empty()) return false;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be digits for the number to count: "12px" stops early, "+5" does not
        // parse, and a value too large for T reports an error. `value` may already be changed when
        // this returns false.
        return error == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// Applied to page and source file names, not to sprite names. ".." is refused anywhere, so
// "a..b.png" fails as well.
bool IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos &&
           name.find('\r') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

std::optional<AtlasIndex> ReadAtlasIndex(std::string_view text, std::string& problem) {
    AtlasIndex index;
    int lineNumber = 0;
    bool headerSeen = false, firstSeen = false;
    auto fail = [&](const std::string& what) {
        problem = "line " + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is still read; the text then becomes empty and ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty()) continue;
        Fields fields(line);
        const std::string_view keyword = fields.Word();
        // The first non-blank line must be the header. A second header further down falls through
        // to the unknown record case.
        if (!headerSeen) {
            int version = 0;
            if (keyword != "tumbrix-atlas" || !fields.Number(version, 0, 1 << 20) || !fields.Rest().empty())
                return fail("not an atlas index");
            if (version != kAtlasIndexVersion)
                return fail("version " + std::to_string(version) + " is not known");
            headerSeen = true;
        } else if (keyword == "first-pages") {
            if (firstSeen || !fields.Number(index.firstPages, 0, static_cast<int>(kMaxPages)) ||
                !fields.Rest().empty())
                return fail("a bad first-pages line");
            firstSeen = true;
        } else if (keyword == "page") {
            AtlasPage page;
            if (index.pages.size() >= kMaxPages || !fields.Number(page.width, 1, kMaxImageSide) ||
                !fields.Number(page.height, 1, kMaxImageSide) || !IsSafeName(fields.Rest()) ||
                fields.Rest().find('/') != std::string_view::npos)
                return fail("a bad page line");
            page.file = std::string(fields.Rest());
            index.pages.push_back(std::move(page));
        } else if (keyword == "sprite") {
            AtlasSprite s;
            if (index.sprites.size() >= kMaxRecords ||
                !fields.Number(s.page, 0, static_cast<int>(index.pages.size()) - 1) ||
                !fields.Number(s.x, 0, kMaxImageSide) || !fields.Number(s.y, 0, kMaxImageSide) ||
                !fields.Number(s.width, 1, kMaxImageSide) || !fields.Number(s.height, 1, kMaxImageSide) ||
                fields.Rest().empty())
                return fail("a bad sprite line (or a sprite on a page not listed before it)");
            const AtlasPage& page = index.pages[s.page];
            // Touching the edge is allowed: on a page 512 wide, x = 2 with width 510 ends at 512
            // and passes, x = 3 does not.
            if (s.x + s.width > page.width || s.y + s.height > page.height)
                return fail("a sprite outside its page");
            s.name = std::string(fields.Rest());
            index.sprites.push_back(std::move(s));
        } else if (keyword == "source") {
            AtlasSource source;
            if (index.sources.size() >= kMaxRecords ||
                !fields.Number(source.bytes, std::uintmax_t{0}, std::uintmax_t{1} << 40) ||
                !IsSafeName(fields.Rest()))
                return fail("a bad source line");
            source.file = std::string(fields.Rest());
            index.sources.push_back(std::move(source));
        } else {
            return fail("unknown record \"" + std::string(keyword.substr(0, 40)) + "\"");
        }
    }
    if (!headerSeen) {
        problem = "empty";
        return std::nullopt;
    }
    // Can be checked only at the end, since the first-pages line precedes the pages. If that line
    // is absent, the count stays 0.
    if (index.firstPages > static_cast<int>(index.pages.size())) {
        problem = "first-pages is more than the pages listed";
        return std::nullopt;
    }
    return index;
}

std::string AtlasStaleness(const AtlasIndex& index, const std::vector<PictureFile>& files,
                           fs::file_time_type indexWritten) {
    // The keys are views into index.sources. Matched entries are erased below, so whatever remains
    // at the end was recorded but no longer has a file.
    std::map<std::string_view, std::uintmax_t> recorded;
    for (const AtlasSource& source : index.sources) recorded.emplace(source.file, source.bytes);
    for (const PictureFile& file : files) {
        auto found = recorded.find(file.file);
        if (found == recorded.end()) return file.file + " is not in it";
        if (found->second != file.bytes) return file.file + " changed size";
        // A file with the same time as the index counts as current; only a later one makes it
        // stale.
        if (file.written > indexWritten) return file.file + " was written after it";
        recorded.erase(found);
    }
    if (!recorded.empty()) return std::string(recorded.begin()->first) + " is gone";
    return {};
}

}  // namespace platform
