// Text without fonts: fontconfig is pointed at a configuration with no font folders before it
// starts (a static initialiser, so this program must hold no other fontconfig test). Each
// language then logs one line, once, and its text gives no texture and no image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
