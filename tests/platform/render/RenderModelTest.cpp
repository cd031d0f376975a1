// Camera, MeshRenderer, Material and the renderer interface as scene components: main-camera
// choice, aspect from the shared screen size, conversions through the camera's transform,
// material sharing versus the renderer's own copy, texture offsets, and the frame a backend
// receives. Uses a headless Runtime and the null renderer.
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenSize.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

constexpr float kTol = 1e-3f;

// Screen size sits behind free functions, outside the Runtime, so a change made by one test would
// carry into the next. Each test therefore starts from 1280 x 720 and puts the previous size back
// afterwards.
class RenderModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetScreenSize();
        SetScreenSize(1280, 720);
    }
    void TearDown() override { SetScreenSize(saved_.width, saved_.height); }

    // The object is active when the component is added, so the camera is already live before
    // taggedMain and depth are written. The tests rely on later queries reading these fields
    // afresh rather than values captured at creation.
    Camera* AddCamera(const std::string& name, bool main, float depth = 0.0f) {
        Camera* c = runtime.CreateObject(name)->AddComponent<Camera>();
        c->taggedMain = main;
        c->depth = depth;
        return c;
    }

    // googletest builds a new fixture for each test, so no camera or object from one test can be
    // found by the next. Camera::main() takes no runtime argument, which makes that separation
    // matter.
    Runtime runtime;
    ScreenRect saved_;
};

// Walks the choice through disabling, hiding and destroying. The camera tagged false exists
// throughout and must not be picked, even at the end when no tagged one is left.
TEST_F(RenderModelTest, MainCameraIsTheFirstCreatedEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = AddCamera("untagged", false);
    Camera* first = AddCamera("first", true);
    Camera* second = AddCamera("second", true);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled again: creation order, not enabling order, decides
    EXPECT_EQ(Camera::main(), first);
    first->object().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->object().Destroy();
    // Destroy only requests removal, and the frame carries it out. At this point the first tagged
    // camera is still on a hidden object, so neither tagged camera qualifies.
    runtime.RunFrame(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(untagged, nullptr);
}

TEST_F(RenderModelTest, AllCamerasByDepthThenCreation) {
    Camera* a = AddCamera("a", false, 1.0f);
    Camera* b = AddCamera("b", true, -1.0f);
    Camera* c = AddCamera("c", false, 1.0f);
    // Depth -1 comes before depth 1. The two cameras at depth 1 tie and keep their creation order,
    // and the main tag has no influence on the list.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(RenderModelTest, CameraUsesItsTransformAndTheScreenAspect) {
    Camera* cam = AddCamera("Main Camera", true);
    cam->transform().SetPosition({0, 6, -4});
    cam->transform().LookAt(glm::vec3(3, 0, 3));
    cam->fieldOfView = 50.0f;
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);

    // The look-at point lies at the screen's centre, at its distance along forward.
    const glm::vec3 centre = cam->WorldToScreenPoint({3, 0, 3});
    EXPECT_NEAR(centre.x, 640.0f, kTol);
    EXPECT_NEAR(centre.y, 360.0f, kTol);
    // The z of a screen point is depth along the camera's forward axis. It equals the full
    // distance, sqrt(9 + 36 + 49) or about 9.695, because this point lies exactly on that axis.
    EXPECT_NEAR(centre.z, glm::length(glm::vec3(3, -6, 7)), kTol);

    // Scale on the camera's object changes nothing.
    cam->transform().SetLocalScale({3, 3, 3});
    // An off-axis point, so a scale leaking into the view would shift its screen position or its
    // depth. The round trip works because the screen point carries its depth in z.
    const glm::vec3 p(4, 0.5f, 2);
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    const glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0.0f, kTol);
    const Ray ray = cam->ScreenPointToRay(glm::vec2(s));
    const glm::vec3 v = p - ray.origin;
    // Removing the part of v that runs along the ray leaves the perpendicular distance. This needs
    // a direction of unit length.
    EXPECT_NEAR(glm::length(v - ray.direction * glm::dot(v, ray.direction)), 0.0f, kTol);

    // A narrower screen keeps the vertical view and narrows the horizontal one.
    SetScreenSize(720, 720);
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
    // The camera stores no aspect of its own here: the same object now reports 720 / 720 = 1, and
    // the centre moves from x = 640 to x = 360.
    const glm::vec3 square = cam->WorldToScreenPoint({3, 0, 3});
    EXPECT_NEAR(square.x, 360.0f, kTol);
}

TEST_F(RenderModelTest, RaysThroughScreenPointsLandOnTheWaterPlane) {
    // The play camera's situation: a drag measured by two rays on a flat water collider.
    Camera* cam = AddCamera("Main Camera", true);
    cam->transform().SetPosition({0, 6, -4});
    cam->transform().LookAt(glm::vec3(3, 0, 3));
    SceneObject* water = runtime.CreateObject("WaterPlane");
    water->transform().SetPosition({3, -0.5f, 3});
    // Zero height makes the box a sheet at y = -0.5. Centred on (3, 3) with sides of 40, it spans
    // -17 to 23 in x and z, so both drag points are well inside.
    water->AddComponent<BoxCollider>()->size = {40, 0, 40};
    const glm::vec3 from(2, -0.5f, 1), to(4.5f, -0.5f, 2);
    // Takes a scene point to the screen and back through a ray. EXPECT_EQ records a failure
    // without leaving the lambda, so the empty check is needed before back() is called.
    auto landing = [&](const glm::vec3& p) {
        const auto hits = RaycastAll(cam->ScreenPointToRay(glm::vec2(cam->WorldToScreenPoint(p))));
        EXPECT_EQ(hits.size(), 1u);
        return hits.empty() ? glm::vec3(0) : hits.back().point;
    };
    const glm::vec3 h1 = landing(from), h2 = landing(to);
    // The drag in the scene is the difference of the two landings: 4.5 - 2 = 2.5 along x and 2 - 1
    // = 1 along z.
    EXPECT_NEAR(h2.x - h1.x, 2.5f, kTol);
    EXPECT_NEAR(h2.z - h1.z, 1.0f, kTol);
}

TEST_F(RenderModelTest, BadScreenSizesAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    // Zero, negative and not-a-number each get a case. NaN needs its own because ordered
    // comparisons with it are false, so a check written as "width <= 0" alone would let it
    // through.
    for (const glm::vec2 bad : {glm::vec2(0, 720), glm::vec2(1280, -1), glm::vec2(NAN, 720)}) {
        SetScreenSize(bad.x, bad.y);
    }
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(GetScreenSize().width, 1280.0f);
    EXPECT_EQ(GetScreenSize().height, 720.0f);
}

TEST_F(RenderModelTest, MaterialIsCopiedOnFirstUseAndSharedMaterialNever) {
    auto water = std::make_shared<Material>();
    water->name = "Water";
    water->SetTexture("_Texture1", TextureRef{"Water/wave1"});
    SceneObject* a = runtime.CreateObject("WaterPlane");
    SceneObject* b = runtime.CreateObject("OtherWater");
    MeshRenderer* ra = a->AddComponent<MeshRenderer>();
    MeshRenderer* rb = b->AddComponent<MeshRenderer>();
    ra->mesh = rb->mesh = MeshKind::Plane;
    ra->SetSharedMaterial(water);
    rb->SetSharedMaterial(water);

    // Reading sharedMaterial() hands out the common object and makes no copy, so this write
    // reaches the other renderer and hasOwnMaterial() stays false.
    ra->sharedMaterial()->color.r = 0.5f;  // through the shared material: both see it
    EXPECT_EQ(rb->sharedMaterial()->color.r, 0.5f);
    EXPECT_FALSE(ra->hasOwnMaterial());

    // This call makes the copy. It takes over the textures and gains a name suffix, and from here
    // on writes through this renderer no longer touch the original.
    Material& own = ra->material();
    EXPECT_TRUE(ra->hasOwnMaterial());
    EXPECT_EQ(own.name, "Water (Instance)");
    EXPECT_EQ(own.GetTexture("_Texture1").resource, "Water/wave1");
    own.SetTextureOffset("_Texture1", {0.25f, 0.5f});
    EXPECT_EQ(&ra->material(), &own);  // the same copy every time
    // Once the copy exists, sharedMaterial() returns it too, so the original is no longer
    // reachable through this renderer. The other renderer still holds the original, whose offset
    // stays zero.
    EXPECT_EQ(ra->sharedMaterial().get(), &own);
    EXPECT_EQ(water->GetTextureOffset("_Texture1"), glm::vec2(0.0f));
    EXPECT_EQ(rb->sharedMaterial(), water);

    // A renderer without a material gets a white default copy.
    MeshRenderer* bare = runtime.CreateObject("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->material().color, glm::vec4(1.0f));
    EXPECT_EQ(bare->material().name, "Default (Instance)");
}

TEST_F(RenderModelTest, TextureSlotsOffsetsScalesAndRenderQueue) {
    Material m;
    // Asking about a slot that was never set is allowed and gives the neutral values: no offset
    // and a scale of one.
    EXPECT_EQ(m.GetTextureOffset("_BumpMap1"), glm::vec2(0.0f));
    EXPECT_EQ(m.GetTextureScale("_BumpMap1"), glm::vec2(1.0f));
    m.SetTextureOffset("_BumpMap1", {3.5f, -1});  // before any texture: the slot waits for one
    EXPECT_FALSE(m.HasTexture("_BumpMap1"));
    m.SetTexture("_BumpMap1", TextureRef{"", 7});
    EXPECT_TRUE(m.HasTexture("_BumpMap1"));
    EXPECT_EQ(m.GetTextureOffset("_BumpMap1"), glm::vec2(3.5f, -1));
    m.SetTextureScale("_BumpMap1", {2, 2});
    EXPECT_EQ(m.textures().at("_BumpMap1").scale, glm::vec2(2, 2));
    EXPECT_EQ(m.GetTexture("_BumpMap1").generated, 7);

    // The queue is settled in steps: an explicit renderQueue wins over the transparent flag, and
    // without either the opaque queue applies. Here 2500 is used although transparent is still
    // set.
    EXPECT_EQ(m.EffectiveRenderQueue(), Material::kQueueOpaque);
    m.transparent = true;
    EXPECT_EQ(m.EffectiveRenderQueue(), Material::kQueueTransparent);
    m.renderQueue = 2500;
    EXPECT_EQ(m.EffectiveRenderQueue(), 2500);
}

TEST_F(RenderModelTest, BackendReceivesEnabledCamerasAndRenderersOfActiveObjects) {
    NullRenderer null;
    // Declared after the renderer it installs, so it is destroyed first and the current renderer
    // does not refer to a dead object.
    RendererScope installed(null);
    EXPECT_EQ(&Renderer::Current(), &null);
    AddCamera("cam", true);
    MeshRenderer* shown = runtime.CreateObject("shown")->AddComponent<MeshRenderer>();
    MeshRenderer* hidden = runtime.CreateObject("hidden")->AddComponent<MeshRenderer>();
    MeshRenderer* disabled = runtime.CreateObject("disabled")->AddComponent<MeshRenderer>();
    // Two separate reasons to be left out of a frame: an inactive object, and a disabled component
    // on an active object.
    hidden->object().SetActive(false);
    disabled->SetEnabled(false);

    runtime.RunFrame(0.02f, [&] { Renderer::Current().DrawFrame(CollectRenderFrame()); });
    EXPECT_EQ(null.framesDrawn, 1);
    EXPECT_EQ(null.camerasDrawn, 1);
    const RenderFrame frame = CollectRenderFrame();
    EXPECT_EQ(frame.renderers, (std::vector<const MeshRenderer*>{shown}));

    const PixelImage image = null.ReadPixels(0, 0, 4, 3);
    EXPECT_EQ(image.width, 4);
    // Four bytes per pixel: 4 x 3 x 4 = 48.
    EXPECT_EQ(image.rgba.size(), 48u);
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    // A negative width and an excessive one both give an empty image and one log line each,
    // instead of an attempt to allocate.
    EXPECT_TRUE(null.ReadPixels(0, 0, -4, 3).rgba.empty());
    EXPECT_TRUE(null.ReadPixels(0, 0, 100000, 3).rgba.empty());
    EXPECT_EQ(lines.size(), 2u);
}

// The frame lists renderers in enabling order, also after renderers in the middle and at the end
// left (disabled, destroyed) and others came back: the draw order of equal materials rests on it.
TEST_F(RenderModelTest, RenderersStayInEnablingOrderAsOthersComeAndGo) {
    std::vector<MeshRenderer*> r;
    for (int i = 0; i < 6; ++i)
        r.push_back(runtime.CreateObject("r" + std::to_string(i))->AddComponent<MeshRenderer>());
    const auto listed = [] { return CollectRenderFrame().renderers; };
    using List = std::vector<const MeshRenderer*>;
    r[1]->SetEnabled(false);
    r[5]->SetEnabled(false);  // the last one
    r[3]->object().Destroy();
    runtime.RunFrame(0.02f);
    EXPECT_EQ(listed(), (List{r[0], r[2], r[4]}));
    r[1]->SetEnabled(true);
    r[4]->SetEnabled(false);
    MeshRenderer* late = runtime.CreateObject("late")->AddComponent<MeshRenderer>();
    EXPECT_EQ(listed(), (List{r[0], r[2], r[1], late}));
    r[0]->SetEnabled(false);
    r[4]->SetEnabled(true);
    EXPECT_EQ(listed(), (List{r[2], r[1], late, r[4]}));
}

TEST_F(RenderModelTest, NoInstalledRendererMeansTheNullOne) {
    EXPECT_NE(dynamic_cast<NullRenderer*>(&Renderer::Current()), nullptr);
}

}  // namespace
}  // namespace platform
