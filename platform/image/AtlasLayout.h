// The sprite atlas without GL: picture folders, shelf packing of named pictures into pages, and
// the index that tools/gen_atlas writes beside the pages it packs at build time, so the game
// loads finished pages instead of packing every picture at start.
//
// Index file (text, one record a line, names last so they may hold spaces):
//   tumbrix-atlas 1
//   first-pages N                 the first N pages hold the pictures the first frame draws
//   page WIDTH HEIGHT FILE        one per page, in page order; FILE is beside the index
//   sprite PAGE X Y WIDTH HEIGHT NAME   pixels of NAME on PAGE, top-left X, Y (rows from the top)
//   source BYTES FILE             a picture the atlas was packed from (relative path, extension)
// The reader is strict: any other line, a number out of range or a sprite outside its page
// refuses the whole index, and the caller packs at run time instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"

namespace platform {

struct NamedImage {
    std::string name;
    RgbaImage image;
};

// A picture file under a folder: `file` is its path relative to the folder with '/' between
// folders ("PromoteImage/ball.png"); the sprite's name is that without the extension.
struct PictureFile {
    std::string file;
    std::filesystem::path path;
    std::uintmax_t bytes = 0;
    std::filesystem::file_time_type written{};
};

// Every .png / .jpg / .jpeg under `folder`, sorted by relative path. A folder that does not
// exist gives none (quietly: a resources folder need not hold pictures).
std::vector<PictureFile> ListPictureFiles(const std::filesystem::path& folder);
// "PromoteImage/ball.png" -> "PromoteImage/ball".
std::string SpriteNameOf(std::string_view file);
// The pictures decoded, named by SpriteNameOf; unreadable files log a line and are skipped.
std::vector<NamedImage> LoadPictures(const std::vector<PictureFile>& files);

inline constexpr int kAtlasPageSize = 2048;
inline constexpr int kAtlasGutter = 2;  // pixels around each sprite, filled with its edge pixels
inline constexpr int kAtlasIndexVersion = 1;

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::string file;
    friend bool operator==(const AtlasPage&, const AtlasPage&) = default;
};

struct AtlasSprite {
    int page = 0;
    int x = 0, y = 0;  // top-left of the sprite's own pixels (inside its gutter)
    int width = 0, height = 0;
    std::string name;
    friend bool operator==(const AtlasSprite&, const AtlasSprite&) = default;
};

struct AtlasSource {
    std::uintmax_t bytes = 0;
    std::string file;
    friend bool operator==(const AtlasSource&, const AtlasSource&) = default;
};

struct AtlasIndex {
    int firstPages = 0;
    std::vector<AtlasPage> pages;
    std::vector<AtlasSprite> sprites;
    std::vector<AtlasSource> sources;
    friend bool operator==(const AtlasIndex&, const AtlasIndex&) = default;
};

struct PackedAtlas {
    AtlasIndex index;  // pages named "atlas-N.png"; no sources
    std::vector<RgbaImage> pages;
};

// Tallest-first shelf packing. The pictures named in `first` go on pages of their own ahead of
// the rest (index.firstPages counts them). A later picture with the same name replaces the
// earlier one; empty pictures are skipped with a log line. Pages are as large as their content
// (at most pageSize a side); a picture larger than a page gets a page of its own.
PackedAtlas PackAtlas(const std::vector<NamedImage>& images, const std::vector<std::string>& first = {},
                      int pageSize = kAtlasPageSize);

std::string WriteAtlasIndex(const AtlasIndex& index);
// The index, or nothing with `problem` saying what is wrong (line number included).
std::optional<AtlasIndex> ReadAtlasIndex(std::string_view text, std::string& problem);

// Empty when the index still describes the pictures in its folder: the same files with the same
// sizes, none written after the index. Otherwise what differs, for a log line.
std::string AtlasStaleness(const AtlasIndex& index, const std::vector<PictureFile>& files,
                           std::filesystem::file_time_type indexWritten);

}  // namespace platform
