// Text tests: fontconfig finds a face per language, text the game's own fonts lack goes to it,
// traditional and simplified Chinese get their own glyph forms, Chinese text renders real glyphs rather than
// missing-glyph boxes, the cache makes a texture once per (text, size, language) and drops unused ones, and
// labels drawn through the UI pass put glyph pixels inside their rectangles only.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/gl/GlTextureStore.h"
#include "platform/gl/GlUiPipeline.h"
#include "platform/gl/TextCache.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/render/SdlTextRasteriser.h"

namespace platform::gl::test {
namespace {

int InkPixels(const RgbaImage& image) {
    int ink = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i] > 64 ? 1 : 0;
    return ink;
}

TEST(FontLookup, EachLanguageFindsAFaceAndTheTwoChinesesUseDifferentFacesOfTheirCollection) {
    auto english = sdl::FindFontFace(TextLanguage::English);
    auto traditional = sdl::FindFontFace(TextLanguage::TraditionalChinese);
    auto simplified = sdl::FindFontFace(TextLanguage::SimplifiedChinese);
    ASSERT_TRUE(english && traditional && simplified) << "fonts-noto-cjk and a Latin sans font are needed";
    if (traditional->file == simplified->file) {
        EXPECT_NE(traditional->index, simplified->index) << traditional->file;
    }
    EXPECT_EQ(TextLanguageFromName("Chinese1"), TextLanguage::TraditionalChinese);
    EXPECT_EQ(TextLanguageFromName("Chinese2"), TextLanguage::SimplifiedChinese);
    EXPECT_EQ(TextLanguageFromName("English"), TextLanguage::English);
    EXPECT_EQ(TextLanguageFromName("Klingon"), TextLanguage::English);
}

class TextTest : public GlTest {
protected:
    TextCache cache_{DesktopText()};
};

// The game's own fonts hold only its texts' characters. A player's level name with others is
// drawn whole with the installed face of the language: the same pixels as without the game's
// fonts, with one log line per language; the game's texts stay with the game's fonts.
TEST_F(TextTest, TextWithCharactersTheGamesFontLacksIsDrawnWithTheInstalledFont) {
    const std::filesystem::path shipped = std::filesystem::path(TUMBRIX_GENERATED_DIR) / "Fonts";
    struct Case {
        TextLanguage language;
        std::string name;  // 龘 and Ǿ are in none of the game's texts
    };
    const Case cases[] = {{TextLanguage::TraditionalChinese, "我的龘關卡"},
                          {TextLanguage::SimplifiedChinese, "龘的关卡"},
                          {TextLanguage::English, "Level \xC7\xBE 3"}};
    for (const Case& c : cases) {
        sdl::SetShippedFontFolder({});
        TextCache installedOnly{std::make_shared<sdl::SdlTextRasteriser>()};
        auto expected = installedOnly.RenderImage(c.name, 32, c.language);
        auto box = installedOnly.RenderImage("\xCD\xB8", 32, c.language);  // unassigned U+0378
        ASSERT_TRUE(expected && box);

        sdl::SetShippedFontFolder(shipped);
        std::vector<std::string> lines;
        ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
        TextCache withShipped{std::make_shared<sdl::SdlTextRasteriser>()};
        EXPECT_FALSE(
            withShipped.HasGlyph(c.language == TextLanguage::English ? 0x1FE : U'龘', 32, c.language))
            << "the test needs a character the game's font lacks";
        for (int again = 0; again < 2; ++again) {
            auto drawn = withShipped.RenderImage(c.name, 32, c.language);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(drawn->width, expected->width) << c.name;
            EXPECT_TRUE(drawn->pixels == expected->pixels)
                << c.name << " is not drawn with the installed font";
        }
        const FittedText& fitted = withShipped.Fit(c.name, 32, c.language, 2000, 200);
        EXPECT_EQ(fitted.lines, c.name);
        EXPECT_EQ(fitted.pixelSize, 32);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find("lacks"), std::string::npos) << lines[0];
        sdl::SetShippedFontFolder({});
    }
}

TEST_F(TextTest, ChineseCharactersRenderAsGlyphsNotAsTheMissingGlyphBox) {
    // U+0378 and U+0379 are unassigned; what the font draws for them is its missing-glyph box.
    const std::string unassigned = "\xCD\xB8\xCD\xB9";
    for (TextLanguage language : {TextLanguage::TraditionalChinese, TextLanguage::SimplifiedChinese}) {
        auto box = cache_.RenderImage("\xCD\xB8", 32, language);
        ASSERT_TRUE(box);
        const std::vector<std::string> characters =
            language == TextLanguage::TraditionalChinese
                ? std::vector<std::string>{"簡", "單", "困", "難", "音", "樂"}
                : std::vector<std::string>{"简", "单", "困", "难", "音", "乐"};
        for (const std::string& character : characters) {
            auto glyph = cache_.RenderImage(character, 32, language);
            ASSERT_TRUE(glyph) << character;
            EXPECT_GT(InkPixels(*glyph), 20) << character;
            EXPECT_FALSE(glyph->width == box->width && glyph->pixels == box->pixels)
                << character << " came out as the missing-glyph box";
        }
        EXPECT_FALSE(cache_.HasGlyph(0x378, 32, language));
        EXPECT_TRUE(cache_.HasGlyph(U'難', 32, language) || cache_.HasGlyph(U'难', 32, language));
        auto twoBoxes = cache_.RenderImage(unassigned, 32, language);
        ASSERT_TRUE(twoBoxes);
        EXPECT_GT(twoBoxes->width, box->width);  // a box per code point: the baseline is real
    }
}

TEST_F(TextTest, TraditionalAndSimplifiedChineseDrawTheSameCodePointInTheirOwnForms) {
    // 骨, 角 and 今 share a code point but are written differently in Taiwan and in mainland
    // China; a font opened at the collection's first face would draw them alike.
    for (const char* character : {"骨", "角", "今"}) {
        auto traditional = cache_.RenderImage(character, 48, TextLanguage::TraditionalChinese);
        auto simplified = cache_.RenderImage(character, 48, TextLanguage::SimplifiedChinese);
        ASSERT_TRUE(traditional && simplified);
        EXPECT_TRUE(traditional->pixels != simplified->pixels) << character << " looks the same in both";
    }
}

TEST_F(TextTest, CacheMakesOneTexturePerTextSizeAndLanguageAndDropsUnusedOnes) {
    const TextTexture* first = cache_.Get("Level 12", 24, TextLanguage::English);
    ASSERT_NE(first, nullptr);
    const GLuint texture = first->texture;
    EXPECT_GT(first->width, first->height);
    for (int frame = 0; frame < 5; ++frame) {
        cache_.BeginFrame();
        const TextTexture* again = cache_.Get(std::string("Level ") + "12", 24, TextLanguage::English);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->texture, texture);
    }
    EXPECT_EQ(cache_.TexturesMade(), 1u);
    EXPECT_NE(cache_.Get("Level 12", 30, TextLanguage::English)->texture, texture);
    EXPECT_NE(cache_.Get("Level 12", 24, TextLanguage::SimplifiedChinese), nullptr);
    EXPECT_EQ(cache_.TexturesMade(), 3u);
    EXPECT_EQ(cache_.Get("", 24, TextLanguage::English), nullptr);

    // Keep one in use; the others go once they have been idle for longer than the limit.
    for (std::uint64_t frame = 0; frame <= kEvictAfterFrames + 60; ++frame) {
        cache_.BeginFrame();
        cache_.Get("Level 12", 24, TextLanguage::English);
    }
    EXPECT_EQ(cache_.EntryCount(), 1u);
    EXPECT_EQ(cache_.Get("Level 12", 24, TextLanguage::English)->texture, texture);
}

TEST_F(TextTest, TextTooLargeForATextureIsRefusedWithOneLineAndRememberedAsRefused) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    const std::string endless(20000, 'W');
    for (int frame = 0; frame < 3; ++frame) {
        cache_.BeginFrame();
        EXPECT_EQ(cache_.Get(endless, 64, TextLanguage::English), nullptr);
    }
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(cache_.TexturesMade(), 0u);
    // Many short lines are measured line by line: tall is refused, a few lines are fine.
    std::string tall;
    for (int i = 0; i < 200; ++i) tall += "row\n";
    EXPECT_EQ(cache_.Get(tall, 64, TextLanguage::English), nullptr);
    const TextTexture* two = cache_.Get("Level\nComplete", 64, TextLanguage::English);
    ASSERT_NE(two, nullptr);
    const TextTexture* one = cache_.Get("Complete", 64, TextLanguage::English);
    ASSERT_NE(one, nullptr);
    EXPECT_GT(two->height, one->height * 3 / 2);
    EXPECT_LT(two->width, one->width * 3 / 2);
}

TEST_F(TextTest, EnglishAndChineseLabelsPutGlyphPixelsInsideTheirRectanglesOnly) {
    GlTextureStore textures;
    auto ui = GlUiPipeline::Create(textures.White());
    ASSERT_NE(ui, nullptr);
    const TextTexture* english = cache_.Get("Sound On", 28, TextLanguage::English);
    const TextTexture* chinese = cache_.Get("音效開啟", 28, TextLanguage::TraditionalChinese);
    ASSERT_TRUE(english && chinese);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Rectangles in window pixels, bottom-left origin; the texture's own size, so 1:1 pixels.
    const glm::vec2 englishAt(20, 180), chineseAt(20, 60);
    ui->Begin(UiProjection(float(kWidth), float(kHeight)));
    ui->Add(MakeUiQuad(englishAt, {english->width, english->height}, english->texture, {1, 1, 0, 1}));
    ui->Add(MakeUiQuad(chineseAt, {chinese->width, chinese->height}, chinese->texture, {1, 1, 1, 1}));
    DrawStats stats;
    ui->End(stats);
    SaveFrameIfAsked("labels");
    const RgbaImage frame = ReadWindow();
    const Rgba8 black{0, 0, 0, 255};
    auto top = [&](glm::vec2 at, int h) { return kHeight - int(at.y) - h; };
    const int englishInk = CountDifferent(frame, int(englishAt.x), top(englishAt, english->height),
                                          english->width, english->height, black);
    const int chineseInk = CountDifferent(frame, int(chineseAt.x), top(chineseAt, chinese->height),
                                          chinese->width, chinese->height, black);
    const int everywhere = CountDifferent(frame, 0, 0, kWidth, kHeight, black);
    EXPECT_GT(englishInk, 100);
    EXPECT_GT(chineseInk, 200);
    EXPECT_EQ(everywhere, englishInk + chineseInk) << "ink outside the label rectangles";
    // The English label is tinted yellow: no blue in its ink.
    int blue = 0;
    for (int y = top(englishAt, english->height); y < top(englishAt, english->height) + english->height; ++y)
        for (int x = int(englishAt.x); x < int(englishAt.x) + english->width; ++x)
            blue += frame.At(x, y).b > 8;
    EXPECT_EQ(blue, 0);
}

}  // namespace
}  // namespace platform::gl::test
