// Render test helpers: context made once per process, pixel reads, expected shading, and the
// optional dump of frames to PNG files for a person to look at.
#include "RenderTestSupport.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "platform/gl/GlReadback.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/image/PngCodec.h"
#include "platform/sdl/render/SdlTextRasteriser.h"

namespace platform::gl::test {

std::shared_ptr<TextRasteriser> DesktopText() {
    return std::make_shared<sdl::SdlTextRasteriser>();
}

// The static local runs its lambda on the first call only and keeps the result until the program
// ends. A failed creation is kept as well, so later tests get the same null at once instead of
// trying again.
GlOffscreenContext* Context() {
    static std::unique_ptr<GlOffscreenContext> context = [] {
        auto made = GlOffscreenContext::Create(kWidth, kHeight, "offscreen");
        if (made) {
            std::fprintf(stderr, "render tests: %s on %s\n", made->Version().c_str(),
                         made->RendererName().c_str());
        }
        return made;
    }();
    return context.get();
}

// The point must lie inside the framebuffer, since GL leaves values read from outside it
// undefined.
Rgba8 ReadPixel(int x, int y) {
    std::uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

RgbaImage ReadWindow() {
    RgbaImage image;
    ReadFramebuffer(0, 0, kWidth, kHeight, kWidth, kHeight, image);
    return image;
}

float Shade(glm::vec3 normal) {
    return LightShade(normal);
}

// Clamps before rounding, because a value above 1 would not fit in 8 bits. 0.25 gives 63.75 and so
// 64.
Rgba8 ToRgba8(glm::vec4 c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The shade scales only the colour, before clamping: 0.5 at a shade of 0.8 is 0.4, which becomes
// 102.
Rgba8 Lit(glm::vec4 colour, glm::vec3 normal) {
    const float s = Shade(normal);
    return ToRgba8({colour.r * s, colour.g * s, colour.b * s, colour.a});
}

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance) {
    // Works on int, so 2 - 5 gives -3 and then 3 instead of wrapping round as bytes would.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// The rectangle is clipped to the image, so callers may pass one that sticks out: left -5 with
// width 20 checks columns 0 to 14. One wholly outside counts 0.
int CountDifferent(const RgbaImage& image, int left, int top, int width, int height, Rgba8 bg,
                   int tolerance) {
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            if (!Near(image.At(x, y), bg, tolerance)) ++count;
        }
    }
    return count;
}

void SaveFrameIfAsked(const std::string& name) {
    const char* folder = std::getenv("TUMBRIX_RENDER_TEST_OUT");
    // An empty value counts as unset, which avoids writing to the root folder.
    if (!folder || !*folder) return;
    WritePng(std::string(folder) + "/" + name + ".png", ReadWindow());
}

void GlTest::SetUp() {
    context_ = Context();
    ASSERT_NE(context_, nullptr)
        << "no GL 3.3 core context on SDL's offscreen driver (see the RENDER line above)";
    // The context is shared by all tests, so the viewport is set again in case an earlier one
    // changed it.
    glViewport(0, 0, kWidth, kHeight);
}

void RendererFixture::SetUp() {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    savedScreen_ = GetScreenSize();
    SetScreenSize(float(kWidth), float(kHeight));
    GlRendererOptions options;
    options.text = DesktopText();
    renderer_ = GlRenderer::Create(options);
    ASSERT_NE(renderer_, nullptr);
    renderer_->SetDrawableSize(kWidth, kHeight);
}

void RendererFixture::TearDown() {
    SetScreenSize(savedScreen_.width, savedScreen_.height);
}

}  // namespace platform::gl::test
