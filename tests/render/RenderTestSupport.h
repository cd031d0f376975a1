// Shared helpers of the render tests: one GL 3.3 core context per test program on SDL's
// offscreen driver (pinned, so no silent fallback), pixel reads in window coordinates, the shade
// the fixed light gives a face, and colour comparison with a small tolerance for llvmpipe's
// rounding. Tests skip nothing: without a context they fail with the log line that says why.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/GlRenderer.h"
#include "platform/image/Image.h"
#include "platform/render/ScreenSize.h"
#include "platform/sdl/render/GlOffscreenContext.h"

namespace platform {

inline std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

}  // namespace platform

namespace platform::gl {
namespace test {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;

using sdl::GlOffscreenContext;

// The desktop's glyphs (SDL2_ttf on the fonts fontconfig finds), for a renderer or a text cache.
std::shared_ptr<TextRasteriser> DesktopText();

// The program-wide context (made on first use, kWidth x kHeight). Null if it could not be made.
GlOffscreenContext* Context();

// Reads one pixel of the current framebuffer; (x, y) with y = 0 the bottom row.
Rgba8 ReadPixel(int x, int y);
// The whole current framebuffer, rows from the top.
RgbaImage ReadWindow();

// Shade factor of the fixed light for a face with this scene-space normal.
float Shade(glm::vec3 normal);
// 8-bit colour of `colour` lit on a face with `normal`, alpha as given.
Rgba8 Lit(glm::vec4 colour, glm::vec3 normal);
Rgba8 ToRgba8(glm::vec4 colour);

// True when every channel differs by at most `tolerance`.
::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 3);
// Number of pixels in the (top-row-origin) rectangle whose alpha or colour differs from `bg`.
int CountDifferent(const RgbaImage& image, int left, int top, int width, int height, Rgba8 bg,
                   int tolerance = 8);

// Writes the current framebuffer to $TUMBRIX_RENDER_TEST_OUT/<name>.png when that variable is
// set, so a person can look at what a test saw. Does nothing otherwise.
void SaveFrameIfAsked(const std::string& name);

// Fixture base: fails the test at once when there is no context.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    GlOffscreenContext* context_ = nullptr;
};

// Fixture base with a GL renderer (with the desktop's glyphs) drawing the whole kWidth x kHeight window; the
// screen size is set to the window for the test and put back after it.
class RendererFixture : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;
    ScreenRect savedScreen_;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace test
}  // namespace platform::gl
