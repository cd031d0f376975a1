// The transparent capture: colour and opacity recovered from the same pixel over black and over
// white (hand-worked numbers), and the whole capture against a renderer that composites a small
// known picture over whatever background the camera has when it is drawn: opaque, half and
// quarter opacity and background pixels, a rectangle inside the screen, the camera's clear mode
// and background put back, and the failures (no camera, a rectangle that cannot be read).
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "capture/CameraImage.h"
#include "capture/zzTransparencyCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "tests/capture/CaptureFixture.h"

namespace tumbrix::capture_test {
namespace {

using Capture = CameraImage::zzTransparencyCapture;

// Draws a fixed picture of straight colours and opacities (rows from the bottom) over the
// background the camera has when DrawCamera is called, into an opaque 8-bit target, as a GPU
// blending over a cleared framebuffer would. Pixels outside the picture read transparent black.
class CompositingRenderer : public platform::Renderer {
public:
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> picture;

    struct Draw {
        platform::CameraClearFlags clearFlags;
        glm::vec4 background;
    };
    std::vector<Draw> draws;
    int framesDrawn = 0;

    void DrawFrame(const platform::RenderFrame&) override { ++framesDrawn; }
    void DrawCamera(const platform::Camera& camera, const platform::RenderFrame&) override {
        draws.push_back({camera.clearFlags, camera.backgroundColor});
    }
    platform::PixelImage ReadPixels(int x, int y, int w, int h) override {
        platform::PixelImage image;
        if (!platform::IsReadableRect(w, h)) return image;
        image.width = w;
        image.height = h;
        image.rgba.assign(std::size_t(w) * h * 4, 0);
        const glm::vec4 bg = draws.empty() ? glm::vec4(0.0f) : draws.back().background;
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const int px = x + col, py = y + row;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const glm::vec4 p = picture[std::size_t(py) * width + px];
                const glm::vec3 shown = glm::vec3(p) * p.a + glm::vec3(bg) * (1.0f - p.a);
                std::uint8_t* out = &image.rgba[(std::size_t(row) * w + col) * 4];
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(std::lround(shown[c] * 255.0f));
                out[3] = 255;
            }
        }
        return image;
    }
};

struct Rgba8 {
    int r, g, b, a;
};

Rgba8 PixelOf(const platform::PixelImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance = 2) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ") is not (" << want.r
           << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

TEST(TransparencyMathTest, ColourAndOpacityComeBackFromTheTwoBackgrounds) {
    struct Case {
        const char* what;
        glm::vec4 overBlack, overWhite, expected;
    };
    for (const Case& c : {
             Case{"opaque", {0.2f, 0.6f, 0.4f, 1}, {0.2f, 0.6f, 0.4f, 1}, {0.2f, 0.6f, 0.4f, 1}},
             Case{"red at half", {0.5f, 0, 0, 1}, {1, 0.5f, 0.5f, 1}, {1, 0, 0, 0.5f}},
             Case{"blue at a quarter", {0, 0, 0.25f, 1}, {0.75f, 0.75f, 1, 1}, {0, 0, 1, 0.25f}},
             Case{"grey at 0.8", {0.4f, 0.4f, 0.4f, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 0.8f}},
             Case{"background", {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}},
         }) {
        const glm::vec4 got = Capture::getColor(c.overBlack, c.overWhite);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.what << " channel " << i;
    }
    EXPECT_FLOAT_EQ(Capture::getAlpha(0.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Capture::getAlpha(0.25f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(Capture::getAlpha(0.0f, 1.0f), 0.0f);
    // Opacity comes from red alone; other channels do not change it.
    EXPECT_FLOAT_EQ(Capture::getColor({0.3f, 0.9f, 0.1f, 1}, {0.8f, 0.2f, 0.7f, 1}).a, 0.5f);
}

class TransparentCaptureTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        settings.screenSize = {4, 2};
        backend();
        installed_.emplace(renderer);
        // Bottom row: opaque green, red at half, blue at a quarter, nothing; top row: nothing,
        // white at 0.75, black opaque, grey at 0.1.
        renderer.width = 4;
        renderer.height = 2;
        renderer.picture = {
            {0.2f, 0.8f, 0.4f, 1}, {1, 0, 0, 0.5f},  {0, 0, 1, 0.25f}, {0.3f, 0.3f, 0.3f, 0},
            {0, 0, 0, 0},          {1, 1, 1, 0.75f}, {0, 0, 0, 1},     {0.5f, 0.5f, 0.5f, 0.1f}};
        platform::SceneObject* object = runtime().CreateObject("Capture Camera");
        camera = object->AddComponent<platform::Camera>();
        camera->clearFlags = platform::CameraClearFlags::Skybox;
        camera->backgroundColor = {0.19f, 0.30f, 0.47f, 1.0f};
        object->AddComponent<CameraImage>();
    }
    // The test's renderer goes before the backend whose null renderer it stands in front of.
    void TearDown() override {
        installed_.reset();
        CaptureTest::TearDown();
    }

    CompositingRenderer renderer;
    platform::Camera* camera = nullptr;

private:
    std::optional<platform::RendererScope> installed_;
};

TEST_F(TransparentCaptureTest, WholeScreenCaptureGivesBackEachPixelsColourAndOpacity) {
    ASSERT_EQ(Capture::lCamera, camera) << "the camera on the CameraImage's object is the one captured";
    const platform::PixelImage image = Capture::captureScreenshot();
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    EXPECT_TRUE(Near(PixelOf(image, 0, 0), {51, 204, 102, 255}));
    EXPECT_TRUE(Near(PixelOf(image, 1, 0), {255, 0, 0, 128}));
    EXPECT_TRUE(Near(PixelOf(image, 2, 0), {0, 0, 255, 64}, 4));
    EXPECT_EQ(PixelOf(image, 3, 0).a, 0) << "nothing drawn: fully transparent";
    EXPECT_EQ(PixelOf(image, 0, 1).a, 0);
    EXPECT_TRUE(Near(PixelOf(image, 1, 1), {255, 255, 255, 191}));
    EXPECT_TRUE(Near(PixelOf(image, 2, 1), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelOf(image, 3, 1), {128, 128, 128, 26}, 12))
        << "faint pixels lose precision, not colour";

    ASSERT_EQ(renderer.draws.size(), 2u) << "the camera alone is drawn twice";
    EXPECT_EQ(renderer.draws[0].clearFlags, platform::CameraClearFlags::SolidColor);
    EXPECT_EQ(renderer.draws[0].background, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(renderer.draws[1].clearFlags, platform::CameraClearFlags::SolidColor);
    EXPECT_EQ(renderer.draws[1].background, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(renderer.framesDrawn, 0);
    EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::Skybox) << "the clear mode is put back";
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.19f, 0.30f, 0.47f, 1.0f)) << "and the background";
}

TEST_F(TransparentCaptureTest, ARectangleCapturesThatPartAndBeyondTheScreenIsTransparent) {
    const platform::PixelImage image = Capture::capture({1.0f, 0.0f, 3.9f, 1.0f});  // sizes truncate: 3 x 1
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 1);
    EXPECT_TRUE(Near(PixelOf(image, 0, 0), {255, 0, 0, 128}));
    EXPECT_TRUE(Near(PixelOf(image, 1, 0), {0, 0, 255, 64}, 4));

    const platform::PixelImage beyond = Capture::capture({3.0f, 1.0f, 3.0f, 2.0f});
    ASSERT_EQ(beyond.width, 3);
    EXPECT_TRUE(Near(PixelOf(beyond, 0, 0), {128, 128, 128, 26}, 12));
    for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {0, 1}, {2, 1}})
        EXPECT_EQ(PixelOf(beyond, x, y).a, 0) << x << "," << y;
}

TEST_F(TransparentCaptureTest, NoCameraOrAnUnreadableRectangleGivesNothingAndSaysSo) {
    std::vector<std::string> lines;
    platform::ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    for (platform::PixelRect rect : {platform::PixelRect{0, 0, 0, 2}, platform::PixelRect{0, 0, 4, -1},
                                     platform::PixelRect{0, 0, 20000, 2}}) {
        lines.clear();
        const platform::PixelImage image = Capture::capture(rect);
        EXPECT_EQ(image.width, 0) << rect.width << " x " << rect.height;
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::Skybox)
            << "restored after a failed read too";
    }
    // The captured camera goes with its object.
    camera->object().Destroy();
    backend().RunFrames(1);
    EXPECT_EQ(Capture::lCamera, nullptr);
    lines.clear();
    renderer.draws.clear();
    EXPECT_EQ(Capture::captureScreenshot().width, 0);
    EXPECT_TRUE(renderer.draws.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "CameraImage: no camera to capture");
}

}  // namespace
}  // namespace tumbrix::capture_test
