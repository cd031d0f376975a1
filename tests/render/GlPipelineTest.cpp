// Pixel tests of the GL passes on their own (no scene objects): the lit mesh pass with its
// left-handed culling and fixed light, instancing of a board of tiles, transparent ordering,
// the water's texture offsets under repeat, the UI quad pass, shader portability, read-back and
// PNG round trip. Cameras here are plain glm left-handed matrices.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "platform/gl/GlMeshPipeline.h"
#include "platform/gl/GlReadback.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/gl/GlTextureStore.h"
#include "platform/gl/GlUiPipeline.h"
#include "platform/gl/GlWaterPipeline.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Log.h"

namespace platform::gl::test {
namespace {

const glm::vec4 kBackground(0.1f, 0.2f, 0.3f, 1.f);

glm::mat4 ViewProjection(glm::vec3 eye, glm::vec3 target, float fovDegrees = 60.f) {
    const glm::mat4 view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fovDegrees), float(kWidth) / float(kHeight), 0.3f, 100.f);
    return projection * view;
}

// Window pixel of a scene point (y = 0 bottom row).
glm::ivec2 Project(const glm::mat4& viewProjection, glm::vec3 point) {
    glm::vec4 clip = viewProjection * glm::vec4(point, 1.f);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {int((ndc.x * 0.5f + 0.5f) * kWidth), int((ndc.y * 0.5f + 0.5f) * kHeight)};
}

void Clear(glm::vec4 colour = kBackground) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

MeshDraw Item(const GlMesh& mesh, glm::mat4 model, glm::vec4 colour, GLuint texture = 0) {
    MeshDraw draw;
    draw.mesh = &mesh;
    draw.texture = texture;
    draw.transparent = colour.a < 1.f;
    draw.instance = {model, colour, glm::vec4(1, 1, 0, 0)};
    return draw;
}

class MeshPassTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        textures_ = std::make_unique<GlTextureStore>();
        pipeline_ = GlMeshPipeline::Create(textures_->White());
        ASSERT_NE(pipeline_, nullptr);
        cube_ = GlMesh::Upload(MakeCubeGeometry());
        quad_ = GlMesh::Upload(MakeQuadGeometry());
        plane_ = GlMesh::Upload(MakePlaneGeometry());
    }
    std::unique_ptr<GlTextureStore> textures_;
    std::unique_ptr<GlMeshPipeline> pipeline_;
    GlMesh cube_, quad_, plane_;
};

TEST_F(MeshPassTest, CubeSeenHeadOnShowsItsLitFrontAtTheCentreAndBackgroundAtTheCorners) {
    const glm::vec4 colour(0.2f, 0.6f, 0.9f, 1.f);
    const glm::mat4 vp = ViewProjection({0, 0, -5}, {0, 0, 0});
    Clear();
    std::vector<MeshDraw> items = {Item(cube_, glm::mat4(1.f), colour)};
    DrawStats stats;
    pipeline_->Draw(vp, items, stats);
    EXPECT_EQ(stats.drawCalls, 1);
    // The camera looks along +z, so it sees the -z face; a wrong winding would cull it and
    // show the far (+z) face, which the light leaves at ambient only.
    EXPECT_TRUE(Near(ReadPixel(kWidth / 2, kHeight / 2), Lit(colour, {0, 0, -1})));
    const Rgba8 bg = ToRgba8(kBackground);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(Near(ReadPixel(x, y), bg)) << "corner " << x << "," << y;
    }
}

TEST_F(MeshPassTest, CubeFromAboveLeftFrontShowsThreeClearlyDifferentFaces) {
    const glm::vec4 colour(0.9f, 0.9f, 0.9f, 1.f);
    const glm::mat4 vp = ViewProjection({-3, 4, -5}, {0, 0, 0}, 40.f);
    Clear();
    std::vector<MeshDraw> items = {Item(cube_, glm::mat4(1.f), colour)};
    DrawStats stats;
    pipeline_->Draw(vp, items, stats);
    SaveFrameIfAsked("cube-three-faces");
    struct Face {
        glm::vec3 centre, normal;
    };
    const Face faces[] = {
        {{0, 0.5f, 0}, {0, 1, 0}}, {{0, 0, -0.5f}, {0, 0, -1}}, {{-0.5f, 0, 0}, {-1, 0, 0}}};
    std::vector<Rgba8> seen;
    for (const Face& face : faces) {
        glm::ivec2 p = Project(vp, face.centre);
        seen.push_back(ReadPixel(p.x, p.y));
        EXPECT_TRUE(Near(seen.back(), Lit(colour, face.normal)))
            << "face normal " << face.normal.x << "," << face.normal.y << "," << face.normal.z;
    }
    // "Clearly different": at least 20 levels apart, top brightest, the side darkest.
    EXPECT_GT(int(seen[0].r) - int(seen[1].r), 20);
    EXPECT_GT(int(seen[1].r) - int(seen[2].r), 20);
}

TEST_F(MeshPassTest, BoardOfFourHundredTilesIsOneInstancedDrawAndEveryTileIsInPlace) {
    const glm::mat4 vp = ViewProjection({9.5f, 30.f, -8.f}, {9.5f, 0.f, 9.5f}, 50.f);
    std::vector<MeshDraw> items;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            glm::mat4 model = glm::translate(glm::mat4(1.f), glm::vec3(x, -1.5f, y));
            model = glm::scale(model, glm::vec3(0.9f, 1.f, 0.9f));
            const bool dark = (x + y) % 2 != 0;
            items.push_back(
                Item(cube_, model, dark ? glm::vec4(0.2f, 0.5f, 0.2f, 1) : glm::vec4(0.8f, 0.8f, 0.3f, 1)));
        }
    }
    Clear();
    DrawStats stats;
    pipeline_->Draw(vp, items, stats);
    SaveFrameIfAsked("board-400-tiles");
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.instances, 400);
    // Spot-check the top face centre of tiles in each corner and the middle.
    for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}, {10, 9}}) {
        glm::ivec2 p = Project(vp, glm::vec3(x, -1.f, y));
        const bool dark = (x + y) % 2 != 0;
        const glm::vec4 colour = dark ? glm::vec4(0.2f, 0.5f, 0.2f, 1) : glm::vec4(0.8f, 0.8f, 0.3f, 1);
        EXPECT_TRUE(Near(ReadPixel(p.x, p.y), Lit(colour, {0, 1, 0}), 4)) << "tile " << x << "," << y;
    }
    // A second texture splits the board into exactly two draws, whatever the order of items.
    const GLuint stripes = [&] {
        textures_->Add("stripes", RgbaImage(4, 4, {255, 255, 255, 255}));
        return textures_->Find("stripes");
    }();
    for (std::size_t i = 0; i < items.size(); i += 3) items[i].texture = stripes;
    DrawStats split;
    pipeline_->Draw(vp, items, split);
    EXPECT_EQ(split.drawCalls, 2);
}

TEST_F(MeshPassTest, TransparentQuadsBlendOverTheOpaqueSceneFarToNearWhateverTheListOrder) {
    const glm::mat4 vp = ViewProjection({0, 0, -5}, {0, 0, 0});
    const glm::vec4 red(1, 0, 0, 1), halfGreen(0, 1, 0, 0.5f), halfBlue(0, 0, 1, 0.5f);
    auto at = [](float z) { return glm::scale(glm::translate(glm::mat4(1.f), {0, 0, z}), {3, 3, 1}); };
    std::vector<MeshDraw> items = {Item(quad_, at(-1.f), halfBlue), Item(quad_, at(0.f), halfGreen),
                                   Item(quad_, at(1.f), red)};
    items[0].viewDepth = 4.f;  // nearest, listed first
    items[1].viewDepth = 5.f;
    items[2].viewDepth = 6.f;
    Clear();
    DrawStats stats;
    pipeline_->Draw(vp, items, stats);
    const float s = Shade({0, 0, -1});
    // red, then green at half over it, then blue at half over that.
    const glm::vec4 expected(0.25f * s, 0.5f * 0.5f * s, 0.5f * s, 1.f);
    EXPECT_TRUE(Near(ReadPixel(kWidth / 2, kHeight / 2), ToRgba8(expected)));
    // All three quads are the same size, so the corner is untouched background.
    EXPECT_TRUE(Near(ReadPixel(2, 2), ToRgba8(kBackground)));
}

TEST_F(MeshPassTest, ShadersBuildForDesktopAndForGles3AndABrokenOneLogsItsName) {
    for (ShaderDialect dialect : {ShaderDialect::Gl33Core, ShaderDialect::Gles30}) {
        EXPECT_NE(GlMeshPipeline::Create(textures_->White(), dialect), nullptr);
        EXPECT_NE(GlWaterPipeline::Create(textures_->White(), textures_->FlatNormal(),
                                          textures_->NoDistortion(), dialect),
                  nullptr);
        EXPECT_NE(GlUiPipeline::Create(textures_->White(), dialect), nullptr);
    }
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(GlProgram::Build("broken", "void main() { gl_Position = vec4(oops); }", kUiFragment));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("shader: [broken] vertex stage does not compile"), std::string::npos) << lines[0];
}

TEST_F(MeshPassTest, WaterOffsetsScrollARepeatingTextureAndAWholeUnitComesBackToTheStart) {
    // A texture with a left half black and a right half white, on a plane seen from above.
    RgbaImage halves(8, 8, {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.Set(x, y, {255, 255, 255, 255});
    textures_->Add("halves", halves);
    auto water =
        GlWaterPipeline::Create(textures_->White(), textures_->FlatNormal(), textures_->NoDistortion());
    ASSERT_NE(water, nullptr);
    const glm::mat4 vp = ViewProjection({0, 10, -0.001f}, {0, 0, 0}, 60.f);
    auto draw = [&](float offsetX) {
        WaterDraw item;
        item.mesh = &plane_;
        item.colour = glm::vec4(1.f);
        item.textures[0] = item.textures[1] = textures_->Find("halves");
        for (auto& so : item.scaleOffset) so = glm::vec4(1, 1, 0, 0);
        item.scaleOffset[0] = item.scaleOffset[1] = glm::vec4(1, 1, offsetX, 0);
        Clear();
        DrawStats stats;
        water->Draw(vp, {0, 10, 0}, std::span<const WaterDraw>(&item, 1), stats);
        glm::ivec2 p = Project(vp, glm::vec3(-2.5f, 0, 0));  // u = 0.25 on the plane
        return ReadPixel(p.x, p.y);
    };
    const Rgba8 still = draw(0.f), half = draw(0.5f), whole = draw(1.f), many = draw(7.f);
    EXPECT_LT(int(still.r), 60);  // u 0.25 is in the black half
    EXPECT_GT(int(half.r), 120);  // shifted half a texture: now white
    EXPECT_TRUE(Near(whole, still, 2));
    EXPECT_TRUE(Near(many, still, 2));  // offsets grow for ever; repeat keeps them meaningful
}

TEST_F(MeshPassTest, UiQuadsLandOnTheirPixelsBlendByAlphaAndShareDrawsPerTexture) {
    auto ui = GlUiPipeline::Create(textures_->White());
    ASSERT_NE(ui, nullptr);
    Clear(glm::vec4(0, 0, 0, 1));
    ui->Begin(UiProjection(float(kWidth), float(kHeight)));
    ui->Add(MakeUiQuad({10, 10}, {40, 20}, 0, {1, 0, 0, 1}));
    ui->Add(MakeUiQuad({30, 15}, {40, 20}, 0, {0, 0, 1, 0.5f}));
    DrawStats stats;
    ui->End(stats);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_TRUE(Near(ReadPixel(15, 12), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ReadPixel(40, 20), {128, 0, 128, 255}, 2));  // half blue over red
    EXPECT_TRUE(Near(ReadPixel(65, 30), {0, 0, 128, 255}, 2));    // half blue over black
    EXPECT_TRUE(Near(ReadPixel(9, 9), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(ReadPixel(50, 10), {0, 0, 0, 255}));  // right edge is exclusive
}

// A run of a hundred quads on one texture (overlapping, half transparent, some past the window's
// edge) over a background, with a quad of another texture above it, drawn frame after frame: once
// it has stayed the same it is shown from its kept picture, and the frame looks as it did quad
// by quad; a changed quad or a texture whose pixels change brings the quads back at once.
TEST_F(MeshPassTest, ALongUiRunThatStaysTheSameIsShownFromItsPictureAndLooksTheSame) {
    auto ui = GlUiPipeline::Create(textures_->White());
    ASSERT_NE(ui, nullptr);
    RgbaImage pattern(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.Set(x, y,
                        {std::uint8_t(x * 32), std::uint8_t(y * 32), 200, std::uint8_t(80 + (x + y) * 10)});
    GlTexture page = AllocateAtlasPage(8, 8);
    ASSERT_TRUE(page);
    UploadAtlasRows(page.Get(), pattern, 0, 8);
    glm::vec4 firstColour(1.f, 0.8f, 0.6f, 0.7f);
    const auto frameBy = [&](GlUiPipeline& ui) {
        Clear(glm::vec4(0, 0, 0, 1));
        ui.Begin(UiProjection(float(kWidth), float(kHeight)));
        ui.Add(MakeUiQuad({0, 0}, {float(kWidth), float(kHeight) * 0.6f}, 0, {0.2f, 0.6f, 0.3f, 1}));
        for (int i = 0; i < 100; ++i) {
            const glm::vec2 at(150.3f + float(i % 10) * 17.2f, 40.6f + float(i / 10) * 16.1f);
            const glm::vec4 colour =
                i == 0 ? firstColour : glm::vec4(1.f, 1.f - i * 0.005f, 1.f, 0.4f + (i % 6) * 0.1f);
            ui.Add(MakeUiQuad(at, {20.f, 19.f}, page.Get(), colour, {0.1f, 0.2f}, {0.9f, 0.7f}));
        }
        ui.Add(MakeUiQuad({200, 100}, {30, 30}, 0, {0, 0, 1, 0.5f}));  // above the run
        DrawStats stats;
        ui.End(stats);
        EXPECT_EQ(stats.instances, 102);  // the widgets' quads, however they are shown
        return ReadWindow();
    };
    const auto frame = [&] { return frameBy(*ui); };
    const auto largestDifference = [](const RgbaImage& a, const RgbaImage& b) {
        int largest = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            largest = std::max(largest, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
        return largest;
    };
    const RgbaImage quadByQuad = frame();
    EXPECT_EQ(ui->LastKeptQuads(), 0u);
    for (int i = 1; i < GlUiPipeline::kSettleFrames; ++i) frame();
    EXPECT_EQ(ui->LastKeptQuads(), 0u) << "kept before the run settled";
    const RgbaImage kept = frame();
    SaveFrameIfAsked("ui-kept-run");
    EXPECT_EQ(ui->LastKeptQuads(), 100u);
    EXPECT_LE(largestDifference(kept, quadByQuad), 2);  // 8-bit rounding of the picture only
    EXPECT_EQ(kept.At(215, kHeight - 1 - 115), quadByQuad.At(215, kHeight - 1 - 115));  // the quad above

    // One quad changes: drawn quad by quad that frame, with the change.
    firstColour = glm::vec4(0.f, 1.f, 0.f, 1.f);
    const RgbaImage changed = frame();
    EXPECT_EQ(ui->LastKeptQuads(), 0u);
    EXPECT_GT(largestDifference(changed, quadByQuad), 60);
    for (int i = 0; i < GlUiPipeline::kSettleFrames; ++i) frame();
    EXPECT_EQ(ui->LastKeptQuads(), 100u);
    EXPECT_LE(largestDifference(frame(), changed), 2);

    // The texture's pixels change under the same name: the picture is made again from them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pattern.Set(x, y, {255, 255, 0, 255});
    UploadAtlasRows(page.Get(), pattern, 0, 8);
    const RgbaImage yellow = frame();
    EXPECT_EQ(ui->LastKeptQuads(), 100u);
    auto fresh = GlUiPipeline::Create(textures_->White());  // keeps nothing yet: quad by quad
    const RgbaImage yellowQuadByQuad = frameBy(*fresh);
    EXPECT_EQ(fresh->LastKeptQuads(), 0u);
    EXPECT_GT(largestDifference(yellowQuadByQuad, changed), 100);
    EXPECT_LE(largestDifference(yellow, yellowQuadByQuad), 2);
}

TEST_F(MeshPassTest, ReadBackIsTopRowFirstAndSurvivesAPngRoundTrip) {
    Clear(glm::vec4(0, 0, 0, 1));
    auto ui = GlUiPipeline::Create(textures_->White());
    ui->Begin(UiProjection(float(kWidth), float(kHeight)));
    ui->Add(MakeUiQuad({0, float(kHeight - 10)}, {10, 10}, 0, {0, 1, 0, 1}));  // top-left corner
    DrawStats stats;
    ui->End(stats);
    RgbaImage frame;
    ReadFramebuffer(0, 0, kWidth, kHeight, kWidth, kHeight, frame);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_EQ(frame.At(2, 2), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.At(2, kHeight - 3), (Rgba8{0, 0, 0, 255}));
    const std::vector<std::uint8_t> png = EncodePng(frame);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto decoded = DecodeImage(png, "round trip");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_EQ(decoded->pixels, frame.pixels);
    // A rectangle half outside is clipped; one fully outside is empty.
    RgbaImage part;
    ReadFramebuffer(kWidth - 5, kHeight - 5, 10, 10, kWidth, kHeight, part);
    EXPECT_EQ(part.width, 5);
    EXPECT_EQ(part.height, 5);
    ReadFramebuffer(kWidth + 1, 0, 10, 10, kWidth, kHeight, part);
    EXPECT_TRUE(part.Empty());
}

}  // namespace
}  // namespace platform::gl::test
