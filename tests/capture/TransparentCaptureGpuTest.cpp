// The transparent capture on the desktop renderer (OpenGL through Mesa's software driver on SDL's
// offscreen video driver): a half-transparent quad comes out in its own lit colour at half
// opacity, an opaque cube opaque, and the background fully transparent; the camera's clear mode
// and background are put back. Without a GL context the test fails and says why.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "capture/zzTransparencyCapture.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdl/render/GlOffscreenContext.h"
#include "platform/sdl/render/SdlTextRasteriser.h"

namespace tumbrix::capture_test {
namespace {

using Capture = CameraImage::zzTransparencyCapture;
// A GL context shared by the whole suite lets each test install a fresh renderer and a fixed
// screen size, so that projected world points can be used directly as pixel positions in the
// capture. The test builds a small scene in the fixture's runtime, hands its camera to the capture
// through a static pointer and captures twice. The first image, with the quad opaque, supplies the
// reference colour for the second at half alpha. Teardown drops the static camera pointer and
// uninstalls the renderer before destroying it.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Pixel {
    int r, g, b, a;
};

Pixel At(const platform::PixelImage& image, glm::ivec2 p) {
    // Four bytes per pixel, row by row: at width 160, (2, 2) starts at byte (2 * 160 + 2) * 4 =
    // 1288. There is no range check, so the point must lie inside the image.
    const std::uint8_t* c = &image.rgba[(std::size_t(p.y) * image.width + p.x) * 4];
    return {c[0], c[1], c[2], c[3]};
}

class GpuCaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context_ = platform::sdl::GlOffscreenContext::Create(kWidth, kHeight, "offscreen").release();
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(context_, nullptr)
            << "no GL 3.3 context on SDL's offscreen driver (see the log line above)";
        saved_ = platform::GetScreenSize();
        platform::SetScreenSize(float(kWidth), float(kHeight));
        platform::gl::GlRendererOptions options;
        options.text = std::make_shared<platform::sdl::SdlTextRasteriser>();
        renderer_ = platform::gl::GlRenderer::Create(options);
        ASSERT_NE(renderer_, nullptr);
        renderer_->SetDrawableSize(kWidth, kHeight);
        installed_ = std::make_unique<platform::RendererScope>(*renderer_);
    }
    void TearDown() override {
        Capture::lCamera = nullptr;
        installed_.reset();
        renderer_.reset();
        platform::SetScreenSize(saved_.width, saved_.height);
    }

    platform::MeshRenderer* Mesh(platform::MeshKind kind, glm::vec3 at, glm::vec4 colour, glm::vec3 scale) {
        platform::SceneObject* object = runtime_.CreateObject("Mesh");
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        auto* mesh = object->AddComponent<platform::MeshRenderer>();
        mesh->mesh = kind;
        auto material = std::make_shared<platform::Material>();
        material->color = colour;
        // Derived once from the starting alpha; a test that changes the alpha later must set this
        // flag itself.
        material->transparent = colour.a < 1.0f;
        mesh->SetSharedMaterial(material);
        return mesh;
    }

    static platform::sdl::GlOffscreenContext* context_;
    platform::ScreenRect saved_;
    platform::Runtime runtime_;
    std::unique_ptr<platform::gl::GlRenderer> renderer_;
    std::unique_ptr<platform::RendererScope> installed_;
};

platform::sdl::GlOffscreenContext* GpuCaptureTest::context_ = nullptr;

TEST_F(GpuCaptureTest, HalfTransparentQuadKeepsItsColourAtHalfOpacityOverATransparentBackground) {
    platform::SceneObject* eye = runtime_.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -5});
    eye->transform().LookAt(glm::vec3(0, 0, 0));
    platform::Camera* camera = eye->AddComponent<platform::Camera>();
    camera->clearFlags = platform::CameraClearFlags::Skybox;
    camera->backgroundColor = {0.19f, 0.30f, 0.47f, 1.0f};
    platform::MeshRenderer* quad =
        Mesh(platform::MeshKind::Quad, {-1.2f, 0, 0}, {1, 0, 0, 1}, {1.5f, 1.5f, 1});
    // The cube spans x 0.6 to 1.8 and the quad -1.95 to -0.45, so neither covers the other's
    // sample point.
    Mesh(platform::MeshKind::Cube, {1.2f, 0, 0.5f}, {0.1f, 0.8f, 0.2f, 1}, {1.2f, 1.2f, 1.2f});
    Capture::lCamera = camera;

    const glm::vec3 q = camera->WorldToScreenPoint({-1.2f, 0, 0});
    // The middle of the cube's near face: centre z 0.5 less half of 1.2 gives -0.1.
    const glm::vec3 c = camera->WorldToScreenPoint({1.2f, 0, -0.1f});
    const glm::ivec2 quadPixel(int(q.x), int(q.y)), cubePixel(int(c.x), int(c.y)), corner(2, 2);

    // The quad drawn opaque gives the lit colour the capture must give back.
    const platform::PixelImage opaque = Capture::captureScreenshot();
    ASSERT_EQ(opaque.width, kWidth);
    const Pixel lit = At(opaque, quadPixel);
    EXPECT_GT(lit.r, 100);
    EXPECT_EQ(lit.a, 255);

    // Changing the material in place keeps geometry, light and sample point equal between the
    // captures.
    quad->sharedMaterial()->color.a = 0.5f;
    quad->sharedMaterial()->transparent = true;
    const platform::PixelImage image = Capture::captureScreenshot();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const Pixel half = At(image, quadPixel);
    // Colour must not be multiplied by alpha: a lit red of 200 has to stay near 200, not drop to
    // 100.
    EXPECT_NEAR(half.r, lit.r, 4);
    // Background showing through would raise green and blue, which the red quad lacks.
    EXPECT_NEAR(half.g, 0, 4);
    EXPECT_NEAR(half.b, 0, 4);
    // Half of 255 is 127.5, so 125 to 131 passes.
    EXPECT_NEAR(half.a, 128, 3);
    const Pixel cube = At(image, cubePixel);
    EXPECT_EQ(cube.a, 255);
    EXPECT_GT(cube.g, cube.r);
    EXPECT_EQ(At(image, corner).a, 0) << "the background is transparent";
    EXPECT_EQ(camera->clearFlags, platform::CameraClearFlags::Skybox);
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.19f, 0.30f, 0.47f, 1.0f));
}

}  // namespace
}  // namespace tumbrix::capture_test
