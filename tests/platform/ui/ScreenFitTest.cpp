// The UI root on screens of every shape: an upright screen widens to the minimum width by growing
// taller, a small dense screen shortens the root until a finger fits the limit, the safe area and
// the finger size in root units; anchors keep to the safe area; a ScreenLayout runs again only
// when the screen's shape changed. Headless; sets the shared screen size and restores it.
#include "platform/ui/Anchor.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/UIRoot.h"

#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/RecordingSystem.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetScreenSize();
        root = runtime.CreateObject("UI Root")->AddComponent<UIRoot>();
        root->uprightWidth = 480.0f;
        root->maxFinger = 64.0f;
    }
    void TearDown() override { SetScreenSize(saved_.width, saved_.height); }
    void Screen(int width, int height, float dpi, std::optional<PixelRect> safe = std::nullopt) {
        system.facts.screenSize = {width, height};
        system.facts.dpi = dpi;
        system.facts.safeArea = safe;
        SetScreenSize(float(width), float(height));
    }

    Runtime runtime;
    RecordingSystem system;
    SystemFactsScope scope{system};
    UIRoot* root = nullptr;
    ScreenRect saved_;
};

TEST_F(ScreenFit, TheRootGrowsTallUprightAndShortWhereFingersAreLarge) {
    const struct {
        int width, height;
        float dpi;
        glm::vec2 size;
        float finger;
    } cases[] = {
        {1280, 720, 96.0f, {1137.8f, 640.0f}, 25.6f},    // a desktop window: as it always was
        {1024, 768, 160.0f, {853.3f, 640.0f}, 40.0f},    // a tablet sideways
        {768, 1024, 160.0f, {480.0f, 640.0f}, 30.0f},    // upright: 480 wide is still 640 high
        {412, 915, 160.0f, {480.0f, 1066.0f}, 55.9f},    // a phone upright: taller, 480 wide
        {915, 412, 160.0f, {1220.0f, 549.3f}, 64.0f},    // sideways: 412 px at 64 units a 48 px finger
        {1920, 1080, 400.0f, {1024.0f, 576.0f}, 64.0f},  // a dense phone in its own pixels: 120 px a finger
    };
    for (const auto& c : cases) {
        Screen(c.width, c.height, c.dpi);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(root->size().x, c.size.x, 0.5f) << at;
        EXPECT_NEAR(root->size().y, c.size.y, 0.5f) << at;
        EXPECT_NEAR(root->FingerSize(), c.finger, 0.1f) << at;
        EXPECT_EQ(root->IsUpright(), c.height > c.width) << at;
        // Pixels and units still meet at the corners.
        EXPECT_NEAR(root->RootToScreen(root->size() * 0.5f).x, float(c.width), 0.01f) << at;
    }
}

TEST_F(ScreenFit, TheSafeAreaInRootUnitsAndAnchorsKeepToIt) {
    // An upright phone: a camera hole above (32 px), a home bar below (24 px).
    Screen(412, 915, 160.0f, PixelRect{0.0f, 24.0f, 412.0f, 915.0f - 56.0f});
    const float upp = root->unitsPerPixel();
    const UIRect safe = root->SafeRect();
    EXPECT_NEAR(safe.max.y, root->size().y * 0.5f - 32.0f * upp, 0.01f);
    EXPECT_NEAR(safe.min.y, -root->size().y * 0.5f + 24.0f * upp, 0.01f);
    EXPECT_NEAR(safe.min.x, -240.0f, 0.01f);

    SceneObject* top = runtime.CreateObject("Top", &root->transform());
    auto* anchor = top->AddComponent<Anchor>();
    anchor->side = AnchorSide::TopLeft;
    anchor->pixelOffset = {40.0f, -30.0f};
    anchor->Apply();
    EXPECT_NEAR(top->transform().position().x, safe.min.x + 40.0f, 0.01f);
    EXPECT_NEAR(top->transform().position().y, safe.max.y - 30.0f, 0.01f);
    anchor->insideSafeArea = false;  // a backdrop runs under the camera hole
    anchor->Apply();
    EXPECT_NEAR(top->transform().position().y, root->size().y * 0.5f - 30.0f, 0.01f);

    // A safe area the system got wrong (empty, off the screen) is the whole screen.
    for (PixelRect bad : {PixelRect{0, 0, 0, 0}, PixelRect{5000, 5000, 10, 10}}) {
        Screen(412, 915, 160.0f, bad);
        EXPECT_EQ(root->SafeRect(), root->ScreenRect());
    }
}

TEST_F(ScreenFit, ALayoutRunsAgainOnlyWhenTheScreenChangesShape) {
    Screen(1280, 720, 96.0f);
    auto* layout = root->object().AddComponent<ScreenLayout>();
    std::vector<bool> upright;
    layout->layout = [&](const ScreenShape& shape) { upright.push_back(shape.upright); };
    runtime.RunFrame(1.0f / 60.0f, nullptr);
    runtime.RunFrame(1.0f / 60.0f, nullptr);
    EXPECT_EQ(upright, (std::vector<bool>{false, false})) << "at start and after the other start steps";
    Screen(720, 1280, 96.0f);
    runtime.RunFrame(1.0f / 60.0f, nullptr);
    EXPECT_EQ(upright, (std::vector<bool>{false, false, true})) << "turned upright";
    Screen(720, 1280, 96.0f, PixelRect{0.0f, 30.0f, 720.0f, 1200.0f});
    runtime.RunFrame(1.0f / 60.0f, nullptr);
    EXPECT_EQ(upright.size(), 4u) << "a new safe area lays out again";
    runtime.RunFrame(1.0f / 60.0f, nullptr);
    EXPECT_EQ(upright.size(), 4u);
}

}  // namespace
}  // namespace platform
