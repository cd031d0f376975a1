// The build's promotion pictures: every game of the table has its icon under its key and its large
// picture under "PromoteImage/" + picture name, as PNG files of the sizes the menus lay out for,
// and every game's icon and picture are its own. Reads the generator's output in the build tree.
#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotion/PromoteLink.h"

namespace tumbrix::promotion_test {
namespace {

struct PngFile {
    bool ok = false;
    int width = 0;
    int height = 0;
    std::vector<char> bytes;
};

// The size from the IHDR chunk, after checking the signature.
PngFile ReadPng(const std::string& path) {
    PngFile png;
    std::ifstream in(path, std::ios::binary);
    png.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.bytes.size() < 24) return png;
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (static_cast<unsigned char>(png.bytes[i]) != kSignature[i]) return png;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png.bytes[at + i]);
        return static_cast<int>(v);
    };
    png.width = be32(16);
    png.height = be32(20);
    png.ok = true;
    return png;
}

TEST(PromoArtTest, EveryGameHasItsOwnIconAndItsOwnLargePicture) {
    const std::string sprites = std::string(TUMBRIX_GENERATED_DIR) + "/Sprites/";
    std::set<std::vector<char>> pictures, icons;
    for (const auto& [key, row] : PromoteLink::gameLink()) {
        const PngFile icon = ReadPng(sprites + key + ".png");
        ASSERT_TRUE(icon.ok) << "no icon for " << key << " in " << sprites;
        EXPECT_EQ(icon.width, 96) << key;
        EXPECT_EQ(icon.height, 96) << key;
        EXPECT_TRUE(icons.insert(icon.bytes).second) << key << "'s icon is the same as another game's";
        const PngFile picture =
            ReadPng(sprites + "PromoteImage/" + row[PromoteLink::kLargeImageColumn] + ".png");
        ASSERT_TRUE(picture.ok) << "no large picture for " << key;
        EXPECT_EQ(picture.width, 384) << key;
        EXPECT_EQ(picture.height, 216) << key;
        EXPECT_TRUE(pictures.insert(picture.bytes).second)
            << key << "'s picture is the same as another game's";
    }
}

}  // namespace
}  // namespace tumbrix::promotion_test
