// Build-time packer of the sprite atlas: reads every picture the other generators wrote under
// GENERATED/Sprites, packs them into pages (the pictures named with --first on pages of their
// own, ahead of the rest: the boot scene's, which its first frame draws) and writes the pages
// as GENERATED/Atlas/atlas-N.png and the index GENERATED/Atlas/sprites.atlas, last, so an
// index on disk always describes finished pages. Pages of an earlier run beyond the new count
// are removed. The game loads these instead of packing the pictures itself at every start.
//   gen_atlas GENERATED_DIR [--first NAME]...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/AtlasLayout.h"
#include "platform/image/PngCodec.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_atlas GENERATED_DIR [--first NAME]...\n");
        return 2;
    }
    std::vector<std::string> first;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--first" && i + 1 < argc) {
            first.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "gen_atlas: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const fs::path generated = argv[1];
    const fs::path out = generated / "Atlas";
    std::error_code error;
    fs::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "gen_atlas: cannot create %s: %s\n", out.string().c_str(),
                     error.message().c_str());
        return 1;
    }

    const std::vector<platform::PictureFile> files = platform::ListPictureFiles(generated / "Sprites");
    if (files.empty()) {
        std::fprintf(stderr, "gen_atlas: no pictures under %s\n", (generated / "Sprites").string().c_str());
        return 1;
    }
    const std::vector<platform::NamedImage> images = platform::LoadPictures(files);
    if (images.size() != files.size()) {
        std::fprintf(stderr, "gen_atlas: %zu of %zu pictures could not be read\n",
                     files.size() - images.size(), files.size());
        return 1;
    }
    for (const std::string& name : first) {
        bool found = false;
        for (const auto& image : images) found = found || image.name == name;
        if (!found) {
            std::fprintf(stderr, "gen_atlas: --first %s names no picture\n", name.c_str());
            return 1;
        }
    }
    platform::PackedAtlas atlas = platform::PackAtlas(images, first);
    for (const platform::PictureFile& file : files) atlas.index.sources.push_back({file.bytes, file.file});

    fs::remove(out / "sprites.atlas", error);  // no index describes half-written pages
    for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
        if (!platform::WritePng((out / atlas.index.pages[p].file).string(), atlas.pages[p])) return 1;
    }
    for (std::size_t p = atlas.pages.size();; ++p) {
        const fs::path old = out / ("atlas-" + std::to_string(p) + ".png");
        if (!fs::remove(old, error)) break;
    }
    const fs::path temporary = out / "sprites.atlas.part";
    {
        std::ofstream index(temporary, std::ios::binary | std::ios::trunc);
        index << platform::WriteAtlasIndex(atlas.index);
        if (!index.flush()) {
            std::fprintf(stderr, "gen_atlas: cannot write %s\n", temporary.string().c_str());
            return 1;
        }
    }
    fs::rename(temporary, out / "sprites.atlas", error);
    if (error) {
        std::fprintf(stderr, "gen_atlas: cannot write the index: %s\n", error.message().c_str());
        return 1;
    }
    std::printf("gen_atlas: %zu sprites on %zu pages (%d for the first frame)\n", atlas.index.sprites.size(),
                atlas.pages.size(), atlas.index.firstPages);
    return 0;
}
