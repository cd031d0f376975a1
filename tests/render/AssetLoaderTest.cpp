// Loading the pictures in two steps, on a real GL context, from a small generated folder whose
// atlas the real build step (gen_atlas) packs: before the rest is asked for only the first
// page's sprites exist; afterwards every sprite samples its own picture the right way up and
// the scene textures are in. A missing, broken or out-of-date index, and a later page that no
// longer decodes, each log one line and still give every sprite; pictures in the resources
// folder replace generated ones even when the generated page arrives after them.
#include "platform/gl/AssetLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/gl/GlRenderer.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace platform::gl::test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string file;  // under Sprites
    int width, height;
    Rgba8 top, bottom;  // colours of the upper and lower half, so a flipped sprite shows
};

const std::vector<Picture> kPictures = {
    {"badge.png", 40, 40, {255, 0, 0, 255}, {0, 0, 255, 255}},
    {"late-a.png", 300, 200, {0, 255, 0, 255}, {255, 255, 0, 255}},
    {"late-b.png", 64, 32, {0, 0, 255, 255}, {255, 0, 255, 255}},
    {"Sub Folder/late-c.png", 10, 12, {255, 255, 0, 255}, {0, 255, 255, 255}},
};

RgbaImage TwoColours(int w, int h, Rgba8 top, Rgba8 bottom) {
    RgbaImage image(w, h, top);
    for (int y = h / 2; y < h; ++y)
        for (int x = 0; x < w; ++x) image.Set(x, y, bottom);
    return image;
}

// The texel a sprite's uv point (0..1 across the sprite, v up) samples, read back from its page.
Rgba8 Sample(const SpriteFrame& frame, glm::vec2 at) {
    glBindTexture(GL_TEXTURE_2D, frame.texture);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const glm::vec2 uv = frame.uvMin + (frame.uvMax - frame.uvMin) * at;
    const int x = std::clamp(static_cast<int>(uv.x * w), 0, w - 1);
    const int y = std::clamp(static_cast<int>(uv.y * h), 0, h - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class AssetLoaderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        dir = fs::temp_directory_path() / ("tumbrix-loader-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Generated/Sprites/Sub Folder");
        fs::create_directories(dir / "Generated/Textures");
        fs::create_directories(dir / "Resources");
        for (const Picture& p : kPictures)
            ASSERT_TRUE(WritePng((dir / "Generated/Sprites" / p.file).string(),
                                 TwoColours(p.width, p.height, p.top, p.bottom)));
        ASSERT_TRUE(
            WritePng((dir / "Generated/Textures/ripples.png").string(), RgbaImage(16, 16, {9, 9, 9, 255})));
        const std::string command = std::string(TUMBRIX_GEN_ATLAS) + " '" + (dir / "Generated").string() +
                                    "' --first badge > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The pages must be older than the index for it to hold, as after a build.
        ASSERT_TRUE(fs::exists(dir / "Generated/Atlas/sprites.atlas"));
        renderer = GlRenderer::Create();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<AssetLoader> Loader() {
        return std::make_unique<AssetLoader>(AssetFolders{dir / "Generated", dir / "Resources", {}});
    }

    // Every generated sprite is there with its size, its top half on top.
    void ExpectEverySprite() {
        for (const Picture& p : kPictures) {
            const std::string name = p.file.substr(0, p.file.size() - 4);
            SCOPED_TRACE(name);
            const SpriteFrame* frame = renderer->Sprites().Find(name);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->width, p.width);
            EXPECT_EQ(frame->height, p.height);
            EXPECT_TRUE(Near(Sample(*frame, {0.5f, 0.8f}), p.top, 0));
            EXPECT_TRUE(Near(Sample(*frame, {0.5f, 0.2f}), p.bottom, 0));
        }
    }

    fs::path dir;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(AssetLoaderTest, TheFirstPageComesFirstAndEverythingElseWhenAskedFor) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    auto loader = Loader();
    loader->InstallFirst(*renderer);
    EXPECT_NE(renderer->Sprites().Find("badge"), nullptr);
    EXPECT_EQ(renderer->Sprites().Find("late-a"), nullptr) << "nothing later before LoadTheRest";
    EXPECT_FALSE(renderer->Textures().Has("ripples"));
    EXPECT_FALSE(loader->Finished());

    loader->LoadTheRest();
    // In small steps, as the loading scene's frames take them (a frame every millisecond).
    int steps = 0;
    while (loader->InstallSome(*renderer, std::chrono::microseconds(1))) {
        ASSERT_LT(++steps, 60000) << "still loading after a minute";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GT(steps, 2) << "a page goes up in bands over several steps";
    EXPECT_TRUE(loader->Finished());
    ExpectEverySprite();
    EXPECT_TRUE(renderer->Textures().Has("ripples"));
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(AssetLoaderTest, AMissingBrokenOrOutOfDateIndexPacksAtStartWithALogLine) {
    const fs::path index = dir / "Generated/Atlas/sprites.atlas";
    const fs::path sprites = dir / "Generated/Sprites";
    struct Case {
        std::string what;
        std::function<void()> change;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(index); }, "no atlas index at"},
        {"broken", [&] { std::ofstream(index, std::ios::app) << "sprite 9 0 0 1 1 x\n"; }, "is broken (line"},
        {"a picture redrawn",
         [&] {
             ASSERT_TRUE(WritePng((sprites / "late-b.png").string(),
                                  TwoColours(64, 32, kPictures[2].top, kPictures[2].bottom)));
             fs::last_write_time(sprites / "late-b.png",
                                 fs::last_write_time(index) + std::chrono::seconds(2));
         },
         "is out of date (late-b.png was written after it)"},
        {"a picture added",
         [&] {
             ASSERT_TRUE(WritePng((sprites / "new.png").string(), RgbaImage(3, 3, {1, 2, 3, 255})));
         },
         "is out of date (new.png is not in it)"},
        {"the first page gone", [&] { fs::remove(dir / "Generated/Atlas/atlas-0.png"); },
         "atlas page atlas-0.png cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.change();
        std::vector<std::string> lines;
        ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
        auto loader = Loader();
        loader->InstallFirst(*renderer);
        // Packed at start: every sprite is there before the rest is asked for.
        ExpectEverySprite();
        if (c.what == "a picture added") {
            EXPECT_NE(renderer->Sprites().Find("new"), nullptr);
        }
        bool logged = false;
        for (const std::string& line : lines)
            logged = logged || (line.find(c.line) != std::string::npos &&
                                line.find("packing the") != std::string::npos);
        EXPECT_TRUE(logged) << (lines.empty() ? std::string("no line") : lines.front());
        loader->InstallAll(*renderer);
        ExpectEverySprite();
        EXPECT_TRUE(renderer->Textures().Has("ripples"));
    }
}

TEST_F(AssetLoaderTest, ALaterPageThatNoLongerDecodesIsPackedAgainFromItsPictures) {
    std::ofstream(dir / "Generated/Atlas/atlas-1.png", std::ios::trunc) << "not a png";
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    auto loader = Loader();
    loader->InstallAll(*renderer);
    ExpectEverySprite();
    bool logged = false;
    for (const std::string& line : lines)
        logged = logged || line.find("atlas-1.png cannot be read; packing its") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(AssetLoaderTest, PackagedPicturesReplaceGeneratedOnesWhicheverArrivesLast) {
    // One over the first page's sprite, one over a later page's: the later page comes after the
    // packaged pictures are in and must not put the generated one back.
    ASSERT_TRUE(WritePng((dir / "Resources/badge.png").string(), RgbaImage(8, 6, {10, 20, 30, 255})));
    ASSERT_TRUE(WritePng((dir / "Resources/late-a.png").string(), RgbaImage(5, 7, {40, 50, 60, 255})));
    auto loader = Loader();
    loader->InstallFirst(*renderer);
    const SpriteFrame* early = renderer->Sprites().Find("late-a");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->width, 5);
    loader->InstallAll(*renderer);
    for (auto [name, w, colour] :
         {std::tuple{"badge", 8, Rgba8{10, 20, 30, 255}}, {"late-a", 5, Rgba8{40, 50, 60, 255}}}) {
        SCOPED_TRACE(name);
        const SpriteFrame* frame = renderer->Sprites().Find(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->width, w);
        EXPECT_TRUE(Near(Sample(*frame, {0.5f, 0.5f}), colour, 0));
    }
    EXPECT_EQ(renderer->Sprites().Find("late-b")->width, 64) << "the others stay generated";
}

}  // namespace
}  // namespace platform::gl::test
