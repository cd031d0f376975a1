// The boot scene as a player sees it, from the real program on Mesa's software GL (SDL's
// offscreen driver): the badge spins (two frames differ inside it and nowhere else), the main
// menu follows after two seconds, and --screenshot writes a PNG of the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/PngCodec.h"
#include "tests/app/tumbrix/RunProgram.h"

namespace tumbrix {
namespace {

namespace fs = std::filesystem;
using platform::RgbaImage;
using testing::kOffscreen;
using testing::ProgramResult;
using testing::RunProgram;

const std::string kProgram = TUMBRIX_PROGRAM;

class BootRender : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tumbrix-boot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The boot scene after `frames` frames of 1/30 s, at 800 x 450.
    RgbaImage Shot(int frames, const std::string& name) {
        const fs::path file = dir / name;
        const ProgramResult r =
            RunProgram(kProgram,
                       {"--frames", std::to_string(frames), "--fixed-dt", "0.0333333", "--window", "800x450",
                        "--prefs", (dir / "prefs").string(), "--screenshot", file.string()},
                       kOffscreen);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto image = platform::LoadImageFile(file.string());
        EXPECT_TRUE(image.has_value()) << file;
        return image ? *image : RgbaImage{};
    }

    fs::path dir;
};

int Difference(const RgbaImage& a, const RgbaImage& b, int x, int y) {
    const auto p = a.At(x, y), q = b.At(x, y);
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

TEST_F(BootRender, TheBadgeSpinsAndNothingElseMoves) {
    const RgbaImage early = Shot(5, "early.png");
    const RgbaImage later = Shot(35, "later.png");  // one second on: 45 degrees further round
    ASSERT_EQ(early.width, 800);
    ASSERT_EQ(early.height, 450);
    ASSERT_EQ(later.width, 800);

    // The badge: a disk of 171 of the 640 UI units in radius (121 pixels here), its centre 40
    // units (28 pixels) above the screen's; its rim is the outer 7 pixels.
    const int cx = 400, cy = 225 - 28, radius = 121;
    int changedInside = 0, samplesInside = 0, changedOutside = 0, samplesOutside = 0;
    for (int y = 0; y < 450; y += 3) {
        for (int x = 0; x < 800; x += 3) {
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            if (d2 < (radius - 12) * (radius - 12)) {
                ++samplesInside;
                changedInside += Difference(early, later, x, y) > 30;
            } else if (d2 > (radius + 6) * (radius + 6)) {
                ++samplesOutside;
                changedOutside += Difference(early, later, x, y) > 0;
            }
        }
    }
    EXPECT_GT(changedInside, samplesInside / 10) << "the board in the badge turned";
    EXPECT_EQ(changedOutside, 0) << "the background and the name stay put";

    // The background is the scene's dark blue; the badge's rim is its light cyan.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {797, 2}, {2, 447}, {797, 447}}) {
        const auto p = early.At(x, y);
        EXPECT_NEAR(p.r, 8, 2);
        EXPECT_NEAR(p.g, 26, 2);
        EXPECT_NEAR(p.b, 43, 2);
    }
    const auto rim = early.At(cx, cy - radius + 4);
    ASSERT_GT(rim.r, 100) << "the rim is light, not the dark background";
    EXPECT_GT(rim.b, 200);
    EXPECT_GT(rim.g, 180);
}

TEST_F(BootRender, TheMainMenuFollowsAfterTwoSeconds) {
    const ProgramResult r =
        RunProgram(kProgram, {"--frames", "90", "--fixed-dt", "0.0333", "--prefs", (dir / "prefs").string()},
                   kOffscreen);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.ErrLinesStartingWith("scene:"), (std::vector<std::string>{"scene: Boot", "scene: MainMenu"}))
        << r.err;

    // Before two seconds have passed the boot scene is still up.
    const ProgramResult early =
        RunProgram(kProgram, {"--frames", "55", "--fixed-dt", "0.0333", "--prefs", (dir / "prefs").string()},
                   kOffscreen);
    EXPECT_EQ(early.ErrLinesStartingWith("scene:"), std::vector<std::string>{"scene: Boot"}) << early.err;
}

TEST_F(BootRender, TheMenuAfterTheBootFindsEveryPictureAndTextureItDraws) {
    // The boot scene's first frame has only its badge; the rest loads while it shows. The menu
    // that follows draws the title, its buttons and the demo board's textures: none may be missing.
    const ProgramResult r =
        RunProgram(kProgram,
                   {"--frames", "75", "--fixed-dt", "0.0333", "--prefs", (dir / "prefs").string(),
                    "--screenshot", (dir / "menu.png").string()},
                   kOffscreen);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.ErrLinesStartingWith("scene:"), (std::vector<std::string>{"scene: Boot", "scene: MainMenu"}))
        << r.err;
    for (const char* problem : {"no sprite", "not found", "packing", "cannot"})
        EXPECT_EQ(r.err.find(problem), std::string::npos) << r.err;
}

TEST_F(BootRender, AScreenshotIsAPngOfTheWindowsSize) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{640, 360}, {1024, 768}, {333, 517}}) {
        const fs::path file = dir / ("size-" + std::to_string(w) + ".png");
        const ProgramResult r = RunProgram(
            kProgram,
            {"--frames", "2", "--fixed-dt", "0.0333", "--window", std::to_string(w) + "x" + std::to_string(h),
             "--prefs", (dir / "prefs").string(), "--screenshot", file.string()},
            kOffscreen);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto image = platform::LoadImageFile(file.string());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, w);
        EXPECT_EQ(image->height, h);
        // A PNG file by its signature, not just something stb could read.
        std::ifstream in(file, std::ios::binary);
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    // A folder that does not exist: a clear failure, not a success.
    const ProgramResult bad = RunProgram(kProgram,
                                         {"--frames", "1", "--prefs", (dir / "prefs").string(),
                                          "--screenshot", (dir / "no/such/x.png").string()},
                                         kOffscreen);
    EXPECT_EQ(bad.exitCode, 1) << bad.err;
}

}  // namespace
}  // namespace tumbrix
