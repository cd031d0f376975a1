// The GL renderer on real scene objects: cameras (perspective, orthographic, clear modes, depth
// order) and mesh renderers with materials (colour, alpha, "_MainTex" offsets, water slots), the
// board's draw-call count, the black-and-white double render the capture tools rely on, and the
// screenshot as a PNG of the window's size.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "RenderTestSupport.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/image/PngCodec.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "tests/platform/store/TempFolder.h"

namespace platform::gl::test {
namespace {

class RendererTest : public RendererFixture {
protected:
    Camera* MakeCamera(glm::vec3 at, glm::vec3 target, glm::vec4 background, float depth = 0.f) {
        SceneObject* object = runtime_.CreateObject("Camera");
        object->transform().SetPosition(at);
        object->transform().LookAt(target);
        Camera* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        camera->depth = depth;
        return camera;
    }
    MeshRenderer* MakeMesh(MeshKind kind, glm::vec3 at, glm::vec4 colour, glm::vec3 scale = glm::vec3(1.f)) {
        SceneObject* object = runtime_.CreateObject("Mesh");
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = kind;
        auto material = std::make_shared<Material>();
        material->color = colour;
        material->transparent = colour.a < 1.f;
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    void Draw() {
        renderer_->DrawFrame(CollectRenderFrame());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // every draw call valid for the core profile
    }
    static glm::ivec2 Pixel(const Camera& camera, glm::vec3 point) {
        glm::vec3 screen = camera.WorldToScreenPoint(point);
        return {int(screen.x), int(screen.y)};
    }

    Runtime runtime_;
};

TEST_F(RendererTest, CubeShowsItsLitColourWhereTheCameraProjectsItAndBackgroundElsewhere) {
    const glm::vec4 background(0.3f, 0.1f, 0.2f, 1.f), colour(0.9f, 0.5f, 0.1f, 1.f);
    struct Lens {
        bool orthographic;
        const char* name;
    };
    for (Lens lens : {Lens{false, "perspective"}, Lens{true, "orthographic"}}) {
        Runtime runtime;
        SceneObject* cameraObject = runtime.CreateObject("Camera");
        cameraObject->transform().SetPosition({1, 2, -6});
        cameraObject->transform().LookAt(glm::vec3(2, 1, 3));
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        camera->orthographic = lens.orthographic;
        camera->orthographicSize = 3.f;
        SceneObject* cube = runtime.CreateObject("Cube");
        cube->transform().SetPosition({2, 1, 3});
        auto material = std::make_shared<Material>();
        material->color = colour;
        cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        Draw();
        SaveFrameIfAsked(std::string("cube-") + lens.name);
        // The face turned to the camera is the -z one; the camera's own screen mapping must
        // agree with where the renderer put it (left-handed, origin bottom-left).
        const glm::ivec2 centre = Pixel(*camera, {2, 1, 2.5f});
        EXPECT_TRUE(Near(ReadPixel(centre.x, centre.y), Lit(colour, {0, 0, -1}))) << lens.name;
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
            EXPECT_TRUE(Near(ReadPixel(x, y), ToRgba8(background)))
                << lens.name << " corner " << x << "," << y;
        }
        // +x in the scene is to the right on screen: the cube's right edge is right of centre.
        EXPECT_GT(Pixel(*camera, {2.45f, 1, 2.5f}).x, centre.x);
        EXPECT_TRUE(Near(ReadPixel(Pixel(*camera, {2.4f, 1, 2.5f}).x, centre.y), Lit(colour, {0, 0, -1})));
    }
}

TEST_F(RendererTest, CamerasDrawInDepthOrderAndHonourTheirClearModes) {
    MakeMesh(MeshKind::Cube, {0, 0, 0}, {1, 1, 1, 1});
    Camera* first = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1}, 0.f);
    Camera* second = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1}, 1.f);
    const Rgba8 blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    Draw();
    EXPECT_TRUE(Near(ReadPixel(1, 1), green));  // the later camera cleared over the first
    second->clearFlags = CameraClearFlags::Depth;
    Draw();
    EXPECT_TRUE(Near(ReadPixel(1, 1), blue));  // depth only: the first camera's colour stays
    EXPECT_EQ(renderer_->LastFrameStats().cameras, 2);
    second->clearFlags = CameraClearFlags::Nothing;
    first->clearFlags = CameraClearFlags::Nothing;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw();
    EXPECT_TRUE(Near(ReadPixel(1, 1), {255, 0, 0, 255}));  // nobody clears
    EXPECT_TRUE(Near(ReadPixel(kWidth / 2, kHeight / 2), Lit({1, 1, 1, 1}, {0, 0, -1})));
    first->clearFlags = CameraClearFlags::Skybox;  // no sky of our own: the background colour
    Draw();
    EXPECT_TRUE(Near(ReadPixel(1, 1), blue));
}

TEST_F(RendererTest, HalfTransparentQuadBlendsOverTheCubeBehindIt) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    MakeMesh(MeshKind::Cube, {0, 0, 1}, {1, 0, 0, 1}, {4, 4, 1});
    MakeMesh(MeshKind::Quad, {0, 0, -1}, {0, 0, 1, 0.5f}, {2, 2, 1});
    Draw();
    const float s = Shade({0, 0, -1});
    EXPECT_TRUE(Near(ReadPixel(kWidth / 2, kHeight / 2), ToRgba8({0.5f * s, 0, 0.5f * s, 1})));
    // Beside the quad, the cube alone.
    EXPECT_TRUE(Near(ReadPixel(kWidth / 2 + 60, kHeight / 2), ToRgba8({s, 0, 0, 1})));
}

// A mark behind a standing block shows through it: a transparent quad hidden by a cube is drawn
// again over the cube at its share of seenThrough; without it the cube hides it; where nothing
// hides it, it blends once, as any transparent quad.
TEST_F(RendererTest, ATransparentQuadSeenThroughShowsFaintlyOverTheCubeThatHidesIt) {
    const Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    MakeMesh(MeshKind::Cube, {0, 0, -1}, {1, 0, 0, 1}, {1, 1, 1});
    MeshRenderer* mark = MakeMesh(MeshKind::Quad, {0, 0, 1}, {0, 0, 1, 0.8f}, {4, 4, 1});
    const float cube = Shade({0, 0, -1});
    const float quad = Shade({0, 0, -1});
    const glm::ivec2 besidePixel = Pixel(*camera, {1.5f, 0, 1});
    const int beside = besidePixel.x;
    for (const float through : {0.0f, 0.5f}) {
        mark->sharedMaterial()->seenThrough = through;
        Draw();
        const float a = 0.8f * through;
        EXPECT_TRUE(Near(ReadPixel(kWidth / 2, kHeight / 2), ToRgba8({(1 - a) * cube, 0, a * quad, 1})))
            << "seen through " << through;
        EXPECT_TRUE(Near(ReadPixel(beside, kHeight / 2), ToRgba8({0, 0, 0.8f * quad, 1})))
            << "seen through " << through << ": where nothing hides it, drawn once";
    }
}

TEST_F(RendererTest, MainTextureOffsetsShiftTheImageAndRepeat) {
    RgbaImage halves(8, 8, {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.Set(x, y, {255, 255, 255, 255});
    renderer_->SetGeneratedTexture(7, halves);
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, {0, 0, 0, 1});
    MeshRenderer* quad = MakeMesh(MeshKind::Quad, {0, 0, 0}, {1, 1, 1, 1}, {2, 2, 1});
    quad->material().SetTexture("_MainTex", TextureRef{"", 7});
    const glm::ivec2 leftQuarter = Pixel(*camera, {-0.5f, 0, 0});  // u = 0.25
    auto shadeAt = [&](float offset) {
        quad->material().SetTextureOffset("_MainTex", {offset, 0});
        Draw();
        return int(ReadPixel(leftQuarter.x, leftQuarter.y).r);
    };
    EXPECT_LT(shadeAt(0.f), 40);
    EXPECT_GT(shadeAt(0.5f), 100);
    EXPECT_LT(shadeAt(3.f), 40);
}

TEST_F(RendererTest, WaterMaterialScrollsItsTexturesThroughTheWaterShader) {
    RgbaImage halves(8, 8, {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.Set(x, y, {255, 255, 255, 255});
    renderer_->SetGeneratedTexture(9, halves);
    Camera* camera = MakeCamera({0, 10, -0.01f}, {0, 0, 0}, {0, 0, 0, 1});
    MeshRenderer* water = MakeMesh(MeshKind::Plane, {0, 0, 0}, {1, 1, 1, 1});
    Material& material = water->material();
    material.SetTexture("_Texture1", TextureRef{"", 9});
    material.SetTexture("_Texture2", TextureRef{"", 9});
    for (const char* name : {"_BumpMap1", "_BumpMap2", "_DistortionMap"})
        material.SetTextureOffset(name, {0, 0});
    const glm::ivec2 at = Pixel(*camera, {-2.5f, 0, 0});  // u = 0.25 on the 10 x 10 plane
    auto shadeAt = [&](float offset) {
        material.SetTextureOffset("_Texture1", {offset, 0});
        material.SetTextureOffset("_Texture2", {offset, 0});
        Draw();
        return int(ReadPixel(at.x, at.y).r);
    };
    SaveFrameIfAsked("water");
    EXPECT_LT(shadeAt(0.f), 60);
    EXPECT_GT(shadeAt(0.5f), 120);
    EXPECT_LT(shadeAt(12.f), 60);  // WaterAction's offsets grow for ever
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 1);
}

TEST_F(RendererTest, BoardOfFourHundredTilesWithBlockAndGoalCostsAHandfulOfDraws) {
    MakeCamera({9.5f, 18.f, -6.f}, {9.5f, 0.f, 9.5f}, {0.2f, 0.3f, 0.5f, 1});
    auto ground = std::make_shared<Material>();
    ground->color = {0.75f, 0.7f, 0.55f, 1};
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            SceneObject* tile = runtime_.CreateObject("Tile");
            tile->transform().SetPosition({float(x), -1.5f, float(y)});
            tile->transform().SetLocalScale({0.95f, 2.f, 0.95f});
            tile->AddComponent<MeshRenderer>()->SetSharedMaterial(ground);
        }
    }
    MakeMesh(MeshKind::Cube, {3, 1, 3}, {0.8f, 0.2f, 0.2f, 1}, {1, 2, 1});       // the block
    MakeMesh(MeshKind::Cube, {15, 1, 15}, {0.2f, 0.8f, 0.2f, 0.6f}, {1, 2, 1});  // the goal ghost
    MeshRenderer* water = MakeMesh(MeshKind::Plane, {9.5f, -3.f, 9.5f}, {0.3f, 0.5f, 0.8f, 1}, {6, 1, 6});
    water->material().SetTextureOffset("_Texture1", {0.1f, 0});
    Draw();
    SaveFrameIfAsked("board-scene");
    // Tiles and block share the cube mesh and no texture: one instanced draw, and one more into
    // the shadow map; water one; ghost one (it casts no shadow).
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 4);
    EXPECT_EQ(renderer_->LastFrameStats().shadowDrawCalls, 1);
    EXPECT_EQ(renderer_->LastFrameStats().meshInstances, 403);
}

TEST_F(RendererTest, ABoxShadowsTheFloorAwayFromTheSunAndTheMapIsRedrawnOnlyWhenACasterMoves) {
    // A floor of flat boxes and a raised box; the sun's shadow of the box lands on the floor at
    // its height times the sun's slope, away from the sun.
    MakeCamera({0.f, 12.f, -9.f}, {0.f, 0.f, 0.f}, {0.2f, 0.3f, 0.5f, 1});
    const glm::vec4 grey(0.8f, 0.8f, 0.8f, 1.f);
    MakeMesh(MeshKind::Cube, {0.f, -0.25f, 0.f}, grey, {12.f, 0.5f, 12.f});
    MeshRenderer* box = MakeMesh(MeshKind::BevelledCube, {0.f, 1.5f, 0.f}, {0.9f, 0.4f, 0.1f, 1}, {1, 1, 1});
    Draw();
    EXPECT_EQ(renderer_->LastFrameStats().shadowInstances, 2);  // the floor and the box
    const Camera* camera = Camera::main() ? Camera::main() : Camera::allCameras().front();
    const glm::vec3 sun = glm::normalize(kLightTowards);
    // The box's middle, 1.5 up, seen along the sunlight on the floor's top (height 0).
    const glm::vec3 shadow = glm::vec3(0.f, 1.5f, 0.f) - sun * (1.5f / sun.y);
    const glm::vec3 sunlit = -shadow;  // as far on the sun's side: nothing above it
    const glm::ivec2 ps = Pixel(*camera, shadow), pl = Pixel(*camera, sunlit);
    const Rgba8 dark = ReadPixel(ps.x, ps.y), light = ReadPixel(pl.x, pl.y);
    SaveFrameIfAsked("shadow");
    EXPECT_TRUE(Near(light, Lit(grey, {0, 1, 0}), 3)) << "sunlit floor";
    const float shaded = LightShade({0, 1, 0}, 0.f);
    EXPECT_TRUE(Near(dark, ToRgba8({grey.r * shaded, grey.g * shaded, grey.b * shaded, 1.f}), 4))
        << "shadowed floor";

    // Nothing moved: the map is kept. The box moves: the map is drawn again where it stood,
    // without it (the floor only), and its shadow, found per pixel, goes with it.
    Draw();
    EXPECT_EQ(renderer_->LastFrameStats().shadowDrawCalls, 0);
    const glm::vec3 step(-3.f, 0.f, 0.f);
    box->transform().SetPosition(glm::vec3(0.f, 1.5f, 0.f) + step);
    Draw();
    EXPECT_EQ(renderer_->LastFrameStats().shadowInstances, 1);
    const glm::ivec2 moved = Pixel(*camera, shadow + step);
    EXPECT_TRUE(Near(ReadPixel(ps.x, ps.y), Lit(grey, {0, 1, 0}), 3)) << "the old shadow is gone";
    EXPECT_TRUE(Near(ReadPixel(moved.x, moved.y),
                     ToRgba8({grey.r * shaded, grey.g * shaded, grey.b * shaded, 1.f}), 4))
        << "the moving box's shadow";
    // At rest it goes back into the map, drawn again round it, and the shadow stays.
    int redrawn = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Draw();
        redrawn += renderer_->LastFrameStats().shadowInstances;
    }
    EXPECT_EQ(redrawn, 2);
    EXPECT_TRUE(Near(ReadPixel(moved.x, moved.y),
                     ToRgba8({grey.r * shaded, grey.g * shaded, grey.b * shaded, 1.f}), 4))
        << "the resting box's shadow";
}

TEST_F(RendererTest, ARollingBlocksShadowIsFoundPerPixelAndTheRestingBlockGoesBackIntoTheMap) {
    // A board of 10 x 10 tiles, a pillar in a corner (it holds the casters' bounds, so the map's
    // view stays the same whatever the block does) and a block of two parts, as the game's
    // block is made, that rolls over the board. Its first move takes it out of the map (drawn
    // again only round where it stood); while it rolls no shadow pass is drawn and its shadow,
    // found per pixel, shows what a renderer drawing the whole map shows, but along the shadow's
    // soft edges. Once it rests it goes back into the map and the pictures are the same again.
    MakeCamera({4.5f, 11.f, -4.f}, {4.5f, 0.f, 4.5f}, {0.2f, 0.3f, 0.5f, 1});
    const glm::vec4 grey(0.8f, 0.8f, 0.8f, 1.f);
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z)
            MakeMesh(MeshKind::Cube, {float(x), -0.25f, float(z)}, grey, {0.96f, 0.5f, 0.96f});
    }
    MakeMesh(MeshKind::BevelledCube, {0.f, 1.25f, 0.f}, {0.5f, 0.4f, 0.3f, 1}, {1.f, 2.5f, 1.f});
    SceneObject* block = runtime_.CreateObject("Block");
    for (float y : {-0.5f, 0.5f}) {
        SceneObject* cell = runtime_.CreateObject("Cell", &block->transform());
        cell->transform().SetLocalPosition({0.f, y, 0.f});
        cell->transform().SetLocalScale(glm::vec3(0.96f));
        auto* r = cell->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::BevelledCube;
        r->material().color = {0.9f, 0.4f, 0.1f, 1};
    }
    block->transform().SetPosition({3.f, 1.f, 3.f});
    constexpr int kCasters = 103;
    Draw();
    EXPECT_EQ(renderer_->LastFrameStats().shadowInstances, kCasters);
    // Pixels whose colour differs by more than a few steps from a whole redraw's.
    const auto differingFromWholeMap = [&](const char* what) {
        const PixelImage part = renderer_->ReadPixels(0, 0, kWidth, kHeight);
        auto fresh = GlRenderer::Create();
        EXPECT_NE(fresh, nullptr);
        if (!fresh) return -1;
        fresh->SetDrawableSize(kWidth, kHeight);
        fresh->DrawFrame(CollectRenderFrame());
        EXPECT_EQ(fresh->LastFrameStats().shadowInstances, kCasters) << what;
        const PixelImage whole = fresh->ReadPixels(0, 0, kWidth, kHeight);
        EXPECT_EQ(part.rgba.size(), whole.rgba.size());
        int differing = 0, worst = 0;
        for (std::size_t i = 0; i + 3 < part.rgba.size() && i + 3 < whole.rgba.size(); i += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 3; ++c)
                most = std::max(most, std::abs(part.rgba[i + c] - whole.rgba[i + c]));
            differing += most > 6;
            worst = std::max(worst, most);
        }
        std::printf("%s: %d pixels differ, by at most %d\n", what, differing, worst);
        return differing;
    };
    struct Pose {
        glm::vec3 at;
        float turn;  // about the x axis, degrees: mid-roll and lying
    };
    bool first = true;
    for (const Pose& pose :
         {Pose{{3.f, 1.2f, 3.5f}, 30.f}, Pose{{3.f, 0.5f, 4.5f}, 90.f}, Pose{{4.f, 0.5f, 4.5f}, 90.f},
          Pose{{6.f, 1.f, 6.f}, 0.f}, Pose{{2.f, 1.f, 1.f}, 0.f}}) {  // last: beside the pillar
        block->transform().SetPositionAndRotation(
            pose.at, glm::angleAxis(glm::radians(pose.turn), glm::vec3(1, 0, 0)));
        Draw();
        const FrameStats kept = renderer_->LastFrameStats();
        if (first) {
            EXPECT_GT(kept.shadowInstances, 0) << "the map is drawn again where the block stood";
            EXPECT_LT(kept.shadowInstances, kCasters / 3) << "only round where it stood";
        } else {
            EXPECT_EQ(kept.shadowDrawCalls, 0) << "no shadow pass while the block rolls";
        }
        first = false;
        EXPECT_LT(differingFromWholeMap("rolling"), 60) << "block at " << pose.at.x << ", " << pose.at.z;
        SaveFrameIfAsked("shadow-rolling");
    }
    int redrawn = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Draw();
        redrawn += renderer_->LastFrameStats().shadowInstances;
    }
    EXPECT_GT(redrawn, 0) << "the resting block goes back into the map";
    EXPECT_LT(redrawn, kCasters / 3) << "drawn again only round it";
    EXPECT_EQ(differingFromWholeMap("resting"), 0);
}

TEST(BevelledCubeGeometry, IsClosedFacesOutwardsAndKeepsTheCubesFaces) {
    const MeshGeometry g = MakeBevelledCubeGeometry(0.07f);
    // The six faces' corners, then the bevels' own: four for each of the 12 edge strips, three
    // for each of the 8 corners.
    EXPECT_EQ(g.vertices.size(), 24u + 12u * 4u + 8u * 3u);
    ASSERT_EQ(g.indices.size(), 44u * 3u);
    // Every edge of the surface is shared by exactly two triangles, once each way round: edges by
    // their ends' places (the bevels' vertices repeat the faces' places with their own texture
    // coordinates).
    const auto place = [&](std::uint16_t i) {
        const glm::vec3 p = g.vertices[i].position * 1e4f;
        return std::tuple<long, long, long>(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    };
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const glm::vec3 a = g.vertices[g.indices[t]].position, b = g.vertices[g.indices[t + 1]].position,
                        c = g.vertices[g.indices[t + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.f)
            << "triangle " << t / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k) edges[{place(g.indices[t + k]), place(g.indices[t + (k + 1) % 3])}] += 1;
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
    }
    // Inside the unit cube, touching each face's plane with the face's normal.
    for (const MeshVertex& v : g.vertices) {
        EXPECT_NEAR(glm::dot(v.position, v.normal), 0.5f, 1e-6f);
        EXPECT_LE(glm::length(v.position - 0.5f * v.normal), std::sqrt(2.f) * 0.43f + 1e-5f);
    }
    // Across each bevel the texture coordinate stays on the picture's border: a strip's or a
    // corner's triangle never spans the picture's inside.
    for (std::size_t t = 36; t < g.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 uv = g.vertices[g.indices[t + k]].uv;
            EXPECT_TRUE(uv.x == 0.f || uv.x == 1.f || uv.y == 0.f || uv.y == 1.f) << "triangle " << t / 3;
        }
        const glm::vec2 a = g.vertices[g.indices[t]].uv, b = g.vertices[g.indices[t + 1]].uv,
                        c = g.vertices[g.indices[t + 2]].uv;
        EXPECT_TRUE((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y))
            << "triangle " << t / 3 << " runs along one border";
    }
}

TEST_F(RendererTest, BlackAndWhiteRendersOfOneCameraGiveBackAHalfTransparentPixelsAlpha) {
    // The capture tools render a camera over black and over white and work out alpha from the
    // two; that only works if DrawCamera honours the background and blends the usual way.
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    MakeMesh(MeshKind::Quad, {0, 0, 0}, {1, 0, 0, 0.5f}, {2, 2, 1});
    const int x = kWidth / 2, y = kHeight / 2;
    camera->backgroundColor = {0, 0, 0, 1};
    renderer_->DrawCamera(*camera, CollectRenderFrame());
    PixelImage overBlack = renderer_->ReadPixels(x, y, 1, 1);
    camera->backgroundColor = {1, 1, 1, 1};
    renderer_->DrawCamera(*camera, CollectRenderFrame());
    PixelImage overWhite = renderer_->ReadPixels(x, y, 1, 1);
    ASSERT_EQ(overBlack.rgba.size(), 4u);
    ASSERT_EQ(overWhite.rgba.size(), 4u);
    const float b = overBlack.rgba[0] / 255.f, w = overWhite.rgba[0] / 255.f;
    const float alpha = b + 1.f - w;
    EXPECT_NEAR(alpha, 0.5f, 0.02f);
    EXPECT_NEAR(b / alpha, Shade({0, 0, -1}), 0.03f);
    EXPECT_NEAR(overWhite.rgba[1] / 255.f, 0.5f, 0.02f);  // white shows through green and blue
}

TEST_F(RendererTest, ReadPixelsIsBottomUpPadsOutsidePixelsAndRefusesBadRectangles) {
    Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    (void)camera;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth, 1);  // only the bottom row green
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    PixelImage image = renderer_->ReadPixels(-2, 0, 4, 2);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    auto at = [&](int px, int py) {
        const std::uint8_t* p = &image.rgba[(py * 4 + px) * 4];
        return Rgba8{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (Rgba8{0, 0, 0, 0}));      // left of the window: padding
    EXPECT_EQ(at(2, 0), (Rgba8{0, 255, 0, 255}));  // first row is the bottom one
    EXPECT_EQ(at(2, 1), (Rgba8{0, 0, 0, 255}));
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(renderer_->ReadPixels(0, 0, 0, 10).rgba.empty());
    EXPECT_TRUE(renderer_->ReadPixels(0, 0, 20000, 10).rgba.empty());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(RendererTest, ScreenshotIsAValidPngOfTheWindowsSize) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    MakeMesh(MeshKind::Cube, {0, 0, 0}, {1, 1, 0, 1});
    Draw();
    const platform::testing_support::TempFolder folder;
    const auto path = folder.path() / "screenshot.png";
    ASSERT_TRUE(WritePng(path.string(), renderer_->ReadPixels(0, 0, kWidth, kHeight)));
    auto decoded = LoadImageFile(path.string());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_TRUE(Near(decoded->At(kWidth / 2, kHeight / 2), Lit({1, 1, 0, 1}, {0, 0, -1})));
    EXPECT_TRUE(Near(decoded->At(0, 0), ToRgba8({0.2f, 0.4f, 0.6f, 1})));
    std::filesystem::remove(path);
    // Writing into a folder that does not exist fails with a log line, not a crash.
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", renderer_->ReadPixels(0, 0, 4, 4)));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace platform::gl::test
