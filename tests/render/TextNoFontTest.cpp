// Text without installed fonts: fontconfig is pointed at a configuration with no font folders
// before it starts (a static initialiser, so this program must hold no other fontconfig test).
// Without the game's own fonts each language then logs one line, once, and its text gives no
// texture and no image; with them (the build's Generated/Fonts) every text of the localization
// table draws in its language's own forms, and a missing file is said once before fontconfig is
// asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/gl/TextCache.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/render/SdlTextRasteriser.h"
#include "tests/platform/store/TempFolder.h"

namespace platform::gl {
namespace {

const bool kFontsHidden = [] {
    // A folder of this run's own, kept until the program ends (fontconfig reads it late).
    static const platform::testing_support::TempFolder temp;
    const std::filesystem::path folder = temp.path();
    const auto config = folder / "fonts.conf";
    if (std::FILE* file = std::fopen(config.c_str(), "w")) {
        std::fprintf(file, "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n",
                     (folder / "cache").c_str());
        std::fclose(file);
    }
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    setenv("FONTCONFIG_PATH", folder.c_str(), 1);
    return true;
}();

const std::filesystem::path kShippedFonts = std::filesystem::path(TUMBRIX_GENERATED_DIR) / "Fonts";

// The code points of a UTF-8 text (the table's texts are valid UTF-8).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

int InkPixels(const RgbaImage& image) {
    int ink = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i] > 64 ? 1 : 0;
    return ink;
}

TEST(TextWithShippedFonts, EveryTextOfTheTableHasItsGlyphsInItsLanguagesFontAndTheChinesesKeepTheirForms) {
    ASSERT_TRUE(kFontsHidden);
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    sdl::SetShippedFontFolder(kShippedFonts);
    for (TextLanguage language :
         {TextLanguage::English, TextLanguage::TraditionalChinese, TextLanguage::SimplifiedChinese}) {
        auto face = sdl::FindFontFace(language);
        ASSERT_TRUE(face) << sdl::ShippedFontName(language);
        EXPECT_EQ(face->file, (kShippedFonts / sdl::ShippedFontName(language)).string());
    }
    TextCache cache{std::make_shared<sdl::SdlTextRasteriser>()};
    std::ifstream in(std::filesystem::path(TUMBRIX_SOURCE_DIR) / "Assets/Resources/Localization.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    ASSERT_GT(table.size(), 50u);
    const std::pair<const char*, TextLanguage> columns[] = {{"English", TextLanguage::English},
                                                            {"Chinese1", TextLanguage::TraditionalChinese},
                                                            {"Chinese2", TextLanguage::SimplifiedChinese}};
    int checked = 0;
    for (const auto& [key, texts] : table.items()) {
        for (auto [column, language] : columns) {
            if (!texts.contains(column)) continue;
            const std::vector<char32_t> points = CodePoints(texts[column].get<std::string>());
            // A language's own name is written in that language and drawn in its font ("简体中文"
            // in the English column is drawn with the simplified font).
            if (language == TextLanguage::English &&
                std::any_of(points.begin(), points.end(), [](char32_t p) { return p >= 0x2E80; }))
                language = key.find("Simplified") != std::string::npos ? TextLanguage::SimplifiedChinese
                                                                       : TextLanguage::TraditionalChinese;
            for (char32_t point : points) {
                if (point == U'\n' || point == U' ') continue;
                ++checked;
                EXPECT_TRUE(cache.HasGlyph(point, 24, language))
                    << key << " (" << column << "): U+" << std::hex << std::uint32_t(point) << " is not in "
                    << sdl::ShippedFontName(language);
            }
        }
    }
    EXPECT_GT(checked, 1000);
    // 骨 and 角 share a code point but are written differently in Taiwan and in mainland China: the
    // two files must come from the collection's traditional and simplified faces.
    for (const char* character : {"骨", "角"}) {
        auto traditional = cache.RenderImage(character, 48, TextLanguage::TraditionalChinese);
        auto simplified = cache.RenderImage(character, 48, TextLanguage::SimplifiedChinese);
        ASSERT_TRUE(traditional && simplified) << character;
        EXPECT_GT(InkPixels(*traditional), 50);
        EXPECT_TRUE(traditional->pixels != simplified->pixels) << character << " looks the same in both";
    }
    auto english = cache.RenderImage("Level 12: 3 moves", 24, TextLanguage::English);
    ASSERT_TRUE(english);
    EXPECT_GT(InkPixels(*english), 100);
    EXPECT_TRUE(lines.empty()) << lines.front();
    sdl::SetShippedFontFolder({});
}

TEST(TextWithShippedFonts, AMissingFontFileIsSaidOnceAndFontconfigIsAskedInstead) {
    ASSERT_TRUE(kFontsHidden);
    const platform::testing_support::TempFolder empty;
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    sdl::SetShippedFontFolder(empty.path());
    TextCache cache{std::make_shared<sdl::SdlTextRasteriser>()};
    for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        EXPECT_EQ(cache.Get("Sound On", 24, TextLanguage::English), nullptr);
        EXPECT_FALSE(cache.RenderImage("音效：開", 24, TextLanguage::TraditionalChinese));
    }
    // Per language: the missing file, then fontconfig (which has no fonts here) finding none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find((empty.path() / "text-en.ttf").string() + "] is missing"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("sans:lang=en"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("text-zh-tw.otf"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("sans:lang=zh-tw"), std::string::npos) << lines[3];
    sdl::SetShippedFontFolder({});
}

TEST(TextWithoutFonts, EachLanguageLogsOneLineOnceAndItsTextDrawsNothing) {
    ASSERT_TRUE(kFontsHidden);
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    TextCache cache{std::make_shared<sdl::SdlTextRasteriser>()};
    for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        EXPECT_EQ(cache.Get("Sound On", 24, TextLanguage::English), nullptr);
        EXPECT_EQ(cache.Get("Sound On", 32, TextLanguage::English), nullptr);
        EXPECT_EQ(cache.Get("音效開啟", 24, TextLanguage::TraditionalChinese), nullptr);
        EXPECT_FALSE(cache.RenderImage("音效開啟", 24, TextLanguage::TraditionalChinese));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sans:lang=en"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("sans:lang=zh-tw"), std::string::npos) << lines[1];
    EXPECT_EQ(cache.TexturesMade(), 0u);
}

}  // namespace
}  // namespace platform::gl
