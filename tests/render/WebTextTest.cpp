// The browser build's glyphs (stb_truetype) against the desktop's (SDL2_ttf), on the same font
// file: lines measure alike, so the text cache breaks and steps labels down to the same fits on
// both; the drawn lines line up as asked; a missing font file is one log line and no text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/gl/TextCache.h"
#include "platform/runtime/Log.h"
#include "platform/sdl/render/SdlTextRasteriser.h"
#include "platform/web/WebText.h"
#include "tests/platform/store/TempFolder.h"

namespace platform::gl {
namespace {

namespace fs = std::filesystem;

class WebTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto face = sdl::FindFontFace(TextLanguage::English);
        ASSERT_TRUE(face) << "a Latin sans font is needed";
        ASSERT_EQ(face->index, 0) << face->file;
        fs::copy_file(face->file, temp_.path() / web::WebText::FontFileName(TextLanguage::English));
        web_ = std::make_shared<web::WebText>(temp_.path());
    }
    platform::testing_support::TempFolder temp_;
    std::shared_ptr<web::WebText> web_;
    std::shared_ptr<sdl::SdlTextRasteriser> desktop_ = std::make_shared<sdl::SdlTextRasteriser>();
};

TEST_F(WebTextTest, LinesMeasureAsOnTheDesktop) {
    const std::vector<std::string> lines = {
        "Play",
        "Options",
        "Choose a Level Set",
        "Level Complete!",
        "Moves 0123456789",
        "The fewer moves you take, the more stars you earn.",
        "AVAWAY Type, yoke.",
        "\xE2\x80\x9CQuoted\xE2\x80\x9D",
    };
    for (int size : {12, 24, 40, 72}) {
        SCOPED_TRACE(size);
        EXPECT_NEAR(web_->LineSkip(size, TextLanguage::English),
                    desktop_->LineSkip(size, TextLanguage::English), 1);
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            const int desktop = desktop_->LineWidth(line, size, TextLanguage::English);
            ASSERT_GT(desktop, 0);
            // Within 2% (at least a pixel): hinting moves the desktop's advances a little.
            EXPECT_NEAR(web_->LineWidth(line, size, TextLanguage::English), desktop,
                        std::max(1.0, desktop * 0.02));
        }
    }
}

TEST_F(WebTextTest, LabelsFitToTheSameLinesAndSizes) {
    TextCache web(web_), desktop(desktop_);
    struct Case {
        std::string text;
        int size, width, height;
        bool wrap;
    };
    const std::vector<Case> cases = {
        {"Drag the block with your finger to roll it.", 24, 300, 200, true},
        {"The fewer moves you take, the more stars you earn.", 30, 260, 80, true},
        {"Choose a Level Set", 40, 200, 60, false},
        {"Very Hard", 36, 120, 50, true},
        {"Unbreakablewordthatiswiderthanthebox", 24, 150, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FittedText& a = web.Fit(c.text, c.size, TextLanguage::English, c.width, c.height, c.wrap);
        const FittedText& b = desktop.Fit(c.text, c.size, TextLanguage::English, c.width, c.height, c.wrap);
        EXPECT_EQ(a.lines, b.lines);
        EXPECT_EQ(a.pixelSize, b.pixelSize);
    }
}

// The columns holding ink in the rows of one line of a drawn picture: first and last.
std::pair<int, int> InkColumns(const RgbaImage& image, int top, int bottom) {
    int first = image.width, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a > 64) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

TEST_F(WebTextTest, DrawnLinesLineUpAsAsked) {
    const int size = 32;
    const int skip = web_->LineSkip(size, TextLanguage::English);
    const int shortWidth = web_->LineWidth("Play", size, TextLanguage::English);
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        RgbaImage image;
        ASSERT_TRUE(web_->Render("Play\nOptions", size, TextLanguage::English, align, image));
        EXPECT_EQ(image.width, web_->LineWidth("Options", size, TextLanguage::English));
        EXPECT_GE(image.height, skip + size / 2);
        for (std::size_t p = 0; p < image.pixels.size(); p += 4)
            ASSERT_EQ(image.pixels[p] & image.pixels[p + 1] & image.pixels[p + 2], 255) << "glyphs are white";
        const auto [first, last] = InkColumns(image, 0, skip);
        ASSERT_LE(first, last) << "the first line has ink";
        const int start = align == TextAlign::Left    ? 0
                          : align == TextAlign::Right ? image.width - shortWidth
                                                      : (image.width - shortWidth) / 2;
        EXPECT_NEAR(first, start, size / 8);
        EXPECT_LT(last, start + shortWidth + size / 8);
    }
}

// The game's own cut fonts, which both builds ship: every text of the localization table, in
// each of its languages, measures and fits alike.
TEST(WebTextShippedFonts, EveryTextOfTheGameMeasuresAndFitsAsOnTheDesktop) {
    const fs::path fonts = fs::path(TUMBRIX_GENERATED_DIR) / "Fonts";
    sdl::SetShippedFontFolder(fonts);
    auto web = std::make_shared<web::WebText>(fonts);
    auto desktop = std::make_shared<sdl::SdlTextRasteriser>();
    TextCache webCache(web), desktopCache(desktop);
    std::ifstream in(fs::path(std::getenv("TUMBRIX_SOURCE_DIR")) / "Assets/Resources/Localization.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    int texts = 0, mismatches = 0;
    for (const auto& [key, entry] : table.items()) {
        for (const auto& [name, value] : entry.items()) {
            if (!value.is_string() || value.get<std::string>().empty()) continue;
            const std::string text = value.get<std::string>();
            const TextLanguage language = TextLanguageFromName(name);
            ++texts;
            for (std::size_t start = 0; start <= text.size();) {
                std::size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                const int a = web->LineWidth(line, 28, language), b = desktop->LineWidth(line, 28, language);
                if (std::abs(a - b) > std::max(1.0, b * 0.02) && ++mismatches <= 5)
                    ADD_FAILURE() << key << " (" << name << ") \"" << line << "\": " << a << " against " << b;
            }
            const FittedText& x = webCache.Fit(text, 28, language, 320, 120, true);
            const FittedText& y = desktopCache.Fit(text, 28, language, 320, 120, true);
            if ((x.lines != y.lines || x.pixelSize != y.pixelSize) && ++mismatches <= 5)
                ADD_FAILURE() << key << " (" << name << ") fits as \"" << x.lines << "\" at " << x.pixelSize
                              << " against \"" << y.lines << "\" at " << y.pixelSize;
        }
    }
    EXPECT_GT(texts, 100);
    EXPECT_EQ(mismatches, 0);
}

TEST(WebTextWithoutAFont, ALanguageWithoutItsFileLogsOnceAndDrawsNothing) {
    platform::testing_support::TempFolder empty;
    web::WebText text(empty.path());
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    TextCache cache(std::make_shared<web::WebText>(empty.path()));
    RgbaImage image;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(text.Render("\xE9\x9F\xB3\xE6\x95\x88", 24, TextLanguage::TraditionalChinese,
                                 TextAlign::Center, image));
        EXPECT_EQ(text.LineWidth("abc", 24, TextLanguage::TraditionalChinese), 0);
        EXPECT_FALSE(cache.RenderImage("Sound On", 24, TextLanguage::English));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("text-zh-tw.otf"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("text-en.ttf"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace platform::gl
