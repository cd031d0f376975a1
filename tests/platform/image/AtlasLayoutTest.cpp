// The atlas without GL: packed pages hold every picture with its edge-filled gutter and nothing
// overlaps; the index reads back as written and refuses broken text line by line; a folder of
// pictures that no longer matches its index is named stale, with the file that differs.
#include "platform/image/AtlasLayout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/PngCodec.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A picture whose every pixel says where it is, so a shifted or flipped copy shows.
RgbaImage Pattern(int w, int h, std::uint8_t tag) {
    RgbaImage image(w, h);
    // The casts keep the low eight bits, so column 37 stores 259 - 256 = 3 in red. As 7 and 5 are
    // odd, no value repeats within 256 columns or rows. The tag in blue tells pictures apart where
    // their positions agree.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), tag, 255});
    return image;
}

TEST(AtlasLayout, PacksEveryPictureWithItsGutterAndTheFirstOnesOnTheirOwnPages) {
    std::vector<NamedImage> images = {
        {"badge", Pattern(40, 40, 1)},  {"wide", Pattern(200, 20, 2)},  {"tall", Pattern(20, 120, 3)},
        {"sub/tiny", Pattern(3, 2, 4)}, {"huge", Pattern(260, 250, 5)}, {"dup", Pattern(8, 8, 6)},
        {"dup", Pattern(9, 5, 7)},      {"empty", RgbaImage()},         {"square", Pattern(64, 64, 8)},
        {"more", Pattern(100, 100, 9)},
    };
    // A page side of 256 forces several pages and gives "huge" (wider than a page) one of its own.
    const PackedAtlas atlas = PackAtlas(images, {"badge"}, 256);
    const AtlasIndex& index = atlas.index;
    // The loop below uses one index for both lists, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(index.pages.size(), atlas.pages.size());
    EXPECT_EQ(index.firstPages, 1);
    // Ten pictures go in; "dup" comes twice but counts once, and "empty" has no pixels, which
    // leaves eight.
    ASSERT_EQ(index.sprites.size(), 8u) << "one per name, the empty picture left out";

    for (std::size_t i = 0; i < index.pages.size(); ++i) {
        EXPECT_EQ(atlas.pages[i].width, index.pages[i].width);
        EXPECT_EQ(atlas.pages[i].height, index.pages[i].height);
        EXPECT_EQ(index.pages[i].file, "atlas-" + std::to_string(i) + ".png");
    }
    for (const AtlasSprite& s : index.sprites) {
        SCOPED_TRACE(s.name);
        // Comparing two booleans checks both directions: "badge" must be on page 0, and a sprite
        // of another name must not be.
        EXPECT_EQ(s.page == 0, s.name == "badge") << "the first page holds the first pictures only";
        const RgbaImage* source = nullptr;
        // There is no break, so for "dup" the search ends on the 9 by 5 picture, and the size
        // checks below fail if the packer kept the 8 by 8 one.
        for (const NamedImage& image : images)
            if (image.name == s.name) source = &image.image;  // the last of a name
        ASSERT_NE(source, nullptr);
        // Both size checks are fatal because the pixel loop reads the source by the sprite's size
        // and could otherwise reach outside the picture.
        ASSERT_EQ(s.width, source->width);
        ASSERT_EQ(s.height, source->height);
        const RgbaImage& page = atlas.pages[s.page];
        if (s.name != "huge") {
            EXPECT_LE(page.width, 256);
            EXPECT_LE(page.height, 256);
        }
        // Every pixel in place, and the gutter repeats the nearest edge pixel.
        const int g = kAtlasGutter;
        // Coordinates are relative to the sprite, so those below 0 or past its last pixel lie in
        // the gutter. For "badge", 40 wide, x = -1 expects source column 0 and x = 40 expects
        // column 39.
        for (int y = -g; y < s.height + g; ++y) {
            for (int x = -g; x < s.width + g; ++x) {
                const int px = s.x + x, py = s.y + y;
                // Gutter pixels that would fall off the page are skipped, so a sprite may sit
                // closer to the page border than the gutter's width.
                if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
                const Rgba8 want = source->At(std::clamp(x, 0, s.width - 1), std::clamp(y, 0, s.height - 1));
                ASSERT_EQ(page.At(px, py), want) << "at " << x << "," << y;
            }
        }
        // No other sprite's pixels (with gutters) overlap this one's.
        for (const AtlasSprite& t : index.sprites) {
            if (&t == &s || t.page != s.page) continue;
            // A gap on one axis is enough, and both sprites bring their own gutter. With a gutter
            // of 2, a sprite at x = 2 that is 40 wide ends at 44, so its right neighbour may start
            // at 46; gutters may touch but not share a pixel.
            const bool apart = s.x + s.width + g <= t.x - g || t.x + t.width + g <= s.x - g ||
                               s.y + s.height + g <= t.y - g || t.y + t.height + g <= s.y - g;
            EXPECT_TRUE(apart) << s.name << " overlaps " << t.name;
        }
    }
}

TEST(AtlasLayout, TheIndexReadsBackAsWritten) {
    PackedAtlas atlas =
        PackAtlas({{"badge", Pattern(4, 4, 1)}, {"Promo Image/big one", Pattern(30, 9, 2)}}, {"badge"});
    // The sizes are made up and no such files exist; they are here so that source lines, one with
    // spaces in its path, make the trip through the text too.
    atlas.index.sources = {{1234, "badge.png"}, {99, "Promo Image/big one.png"}};
    const std::string text = WriteAtlasIndex(atlas.index);
    std::string problem;
    const std::optional<AtlasIndex> read = ReadAtlasIndex(text, problem);
    ASSERT_TRUE(read.has_value()) << problem;
    EXPECT_EQ(*read, atlas.index);
    EXPECT_EQ(read->firstPages, 1);
    EXPECT_EQ(read->sprites.back().name, "Promo Image/big one") << "names keep their spaces";
}

TEST(AtlasLayout, ABrokenIndexIsRefusedWithTheLineThatBrokeIt) {
    const std::string head = "tumbrix-atlas 1\nfirst-pages 1\npage 64 64 atlas-0.png\n";
    struct Case {
        std::string text;
        std::string problem;
    };
    // The first sprite case starts at x = 60 and is 8 wide, so it ends at 68 on a page 64 wide;
    // the next names page 1 when the list holds just page 0. The last case has no line number
    // because its fault shows only when the count is held against the whole page list.
    const std::vector<Case> cases = {
        {"", "empty"},
        {"tumbrix-atlas\n", "line 1: not an atlas index"},
        {"PNG\x89\n", "line 1: not an atlas index"},
        {"tumbrix-atlas 2\n", "line 1: version 2"},
        {head + "sprite 0 60 0 8 8 edge\n", "line 4: a sprite outside its page"},
        {head + "sprite 1 0 0 8 8 nopage\n", "line 4: a bad sprite line"},
        {head + "sprite 0 0 0 8 8\n", "line 4: a bad sprite line"},
        {head + "sprite 0 -1 0 8 8 neg\n", "line 4: a bad sprite line"},
        {head + "sprite 0 0 0 8 8x name\n", "line 4: a bad sprite line"},
        {head + "sprite 0 0 0 99999999999 8 big\n", "line 4: a bad sprite line"},
        {head + "page 0 64 atlas-1.png\n", "line 4: a bad page line"},
        {head + "page 64 64 ../atlas-1.png\n", "line 4: a bad page line"},
        {head + "source 12 /etc/passwd\n", "line 4: a bad source line"},
        {head + "first-pages 1\n", "line 4: a bad first-pages line"},
        {head + "pages 1\n", "line 4: unknown record \"pages\""},
        {"tumbrix-atlas 1\nfirst-pages 2\npage 64 64 atlas-0.png\n",
         "first-pages is more than the pages listed"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(ReadAtlasIndex(c.text, problem).has_value()) << c.text;
        // A search backwards from position 0 can match only at the start, so this is a prefix
        // test: the message may go on after the expected words.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.text << " gave: " << problem;
    }
}

class AtlasFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder;
        // what an earlier run left under the same id is cleared next.
        dir = fs::temp_directory_path() / ("tumbrix-atlas-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        ASSERT_TRUE(WritePng((dir / "a.png").string(), Pattern(5, 5, 1)));
        ASSERT_TRUE(WritePng((dir / "sub/b.png").string(), Pattern(6, 3, 2)));
        std::ofstream(dir / "notes.txt") << "not a picture";
        for (const PictureFile& file : ListPictureFiles(dir))
            index.sources.push_back({file.bytes, file.file});
        // Set five seconds ahead, so the pictures just written count as older than the index
        // however coarse the file times are.
        indexWritten = fs::file_time_type::clock::now() + std::chrono::seconds(5);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    AtlasIndex index;
    fs::file_time_type indexWritten;
};

TEST_F(AtlasFolder, ListsPicturesByRelativePathAndNamesThemWithoutTheExtension) {
    const std::vector<PictureFile> files = ListPictureFiles(dir);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].file, "a.png");
    EXPECT_EQ(files[1].file, "sub/b.png");
    EXPECT_EQ(SpriteNameOf(files[1].file), "sub/b");
    // The dot belongs to the folder, so it must not be taken for the start of an extension.
    EXPECT_EQ(SpriteNameOf("dots.v2/name"), "dots.v2/name");
    EXPECT_TRUE(ListPictureFiles(dir / "nowhere").empty());
}

TEST_F(AtlasFolder, AnIndexIsStaleWhenAPictureChangesComesOrGoes) {
    EXPECT_EQ(AtlasStaleness(index, ListPictureFiles(dir), indexWritten), "");

    struct Case {
        std::string what;
        std::function<void()> change;
        std::string staleness;
    };
    // The lambdas capture by reference and so use the indexWritten that the latest SetUp stored.
    // Apart from "rewritten later", the changes happen before that time, so the size or the list
    // of files has to give them away.
    const std::vector<Case> cases = {
        {"grown", [&] { std::ofstream(dir / "a.png", std::ios::app) << "more"; }, "a.png changed size"},
        {"added", [&] { ASSERT_TRUE(WritePng((dir / "c.jpg.png").string(), Pattern(2, 2, 3))); },
         "c.jpg.png is not in it"},
        {"removed", [&] { fs::remove(dir / "sub/b.png"); }, "sub/b.png is gone"},
        {"rewritten later",
         [&] { fs::last_write_time(dir / "sub/b.png", indexWritten + std::chrono::seconds(1)); },
         "sub/b.png was written after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt before each change, so that a picture removed or grown by one case
        // does not decide the answer of the next.
        TearDown();
        SetUp();
        c.change();
        EXPECT_EQ(AtlasStaleness(index, ListPictureFiles(dir), indexWritten), c.staleness);
    }
}

TEST(ImageLevels, FlippedRowsAndMipLevelsAverageWhatTheyCover) {
    RgbaImage image(4, 2);
    // Red runs 0, 40, 80, 120 in the upper row and 20, 60, 100, 140 in the lower; green is 0 above
    // and 100 below, so it averages to 50.
    for (int x = 0; x < 4; ++x) {
        image.Set(x, 0, {static_cast<std::uint8_t>(40 * x), 0, 0, 255});
        image.Set(x, 1, {static_cast<std::uint8_t>(40 * x + 20), 100, 0, 255});
    }
    const RgbaImage flipped = FlippedRows(image);
    EXPECT_EQ(flipped.At(3, 0), image.At(3, 1));
    EXPECT_EQ(flipped.At(3, 1), image.At(3, 0));

    const std::vector<RgbaImage> levels = MipLevels(image);
    // The source itself is not among the levels: 4x2 gives 2x1 and then 1x1, a side of 1 staying
    // 1.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    EXPECT_EQ(levels[0].At(0, 0), (Rgba8{30, 50, 0, 255}));   // (0 + 40 + 20 + 60) / 4
    EXPECT_EQ(levels[0].At(1, 0), (Rgba8{110, 50, 0, 255}));  // (80 + 120 + 100 + 140) / 4
    EXPECT_EQ(levels[1].width, 1);
    EXPECT_EQ(levels[1].At(0, 0), (Rgba8{70, 50, 0, 255}));
    EXPECT_EQ(MipLevels(RgbaImage(3, 1)).size(), 1u);  // 3x1 -> 1x1
    EXPECT_TRUE(MipLevels(RgbaImage(1, 1)).empty());
}

}  // namespace
}  // namespace platform
