// The UI model in a headless Runtime: pixel space of the root under two screen sizes, anchors,
// alpha down the hierarchy, labels that follow the language, button looks, and press routing
// (topmost enabled button wins; a disabled button lets presses through; press and release on
// the same button click it). Sets the shared screen size and restores it.
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"

#include "platform/render/ScreenSize.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Drives widgets in a headless runtime: objects are built under one UIRoot, a frame is run where
// anchors or destruction need it, and presses go to a UIInput as screen pixels. The fixture builds
// the root, and its helpers place objects and buttons in root units, so positions are written in a
// 640-high space and converted only for input. Clicks are recorded by button name in a vector
// owned by the test. Screen size and localization table are process-wide, so the fixture sets them
// up afresh for each test.
constexpr float kTol = 1e-3f;

// The runtime member outlives TearDown, so labels still alive hear the language change made there.
// The vectors that buttons write clicks into are locals of the test and are gone by then, so
// TearDown must not click anything.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetScreenSize();
        SetScreenSize(1280, 720);
        Localization::Current().LoadFromText(
            R"({"k_soundOn": {"English": "Sound: On", "Chinese1": "音效：開", "Chinese2": "音效：开"}})");
        Localization::Current().SetLanguage("English");
        rootObject = runtime.CreateObject("UI Root");
        root = rootObject->AddComponent<UIRoot>();
    }
    void TearDown() override {
        SetScreenSize(saved_.width, saved_.height);
        Localization::Current().SetLanguage("English");
    }

    // The position is relative to the parent, and without a parent the object hangs directly under
    // the UI root.
    SceneObject* Make(const std::string& name, glm::vec2 at, SceneObject* parent = nullptr) {
        SceneObject* obj = runtime.CreateObject(name, &(parent ? parent : rootObject)->transform());
        obj->transform().SetLocalPosition(glm::vec3(at, 0));
        return obj;
    }

    // A button with a sprite face of `size` at `at`, counting its clicks into `clicks`.
    Button* MakeButton(const std::string& name, glm::vec2 at, glm::vec2 size, int depth,
                       std::vector<std::string>& clicks, SceneObject* parent = nullptr) {
        SceneObject* obj = Make(name, at, parent);
        // The face is filled in before the Button is added, so the button can take its normal
        // sprite from it.
        Sprite* face = obj->AddComponent<Sprite>();
        face->size = size;
        face->depth = depth;
        face->spriteName = name + "-face";
        Button* b = obj->AddComponent<Button>();
        // The name is copied into the callback but clicks is held by reference, so the vector must
        // live as long as the button can be clicked.
        b->onClick = [&clicks, name] { clicks.push_back(name); };
        return b;
    }

    glm::vec2 PixelOf(glm::vec2 rootPoint) const { return root->RootToScreen(rootPoint); }

    Runtime runtime;
    SceneObject* rootObject = nullptr;
    UIRoot* root = nullptr;
    ScreenRect saved_;
};

TEST_F(WidgetTest, RootSpaceIs640HighAndAsWideAsTheAspect) {
    EXPECT_NEAR(root->size().x, 640.0f * 16.0f / 9.0f, kTol);
    EXPECT_NEAR(root->size().y, 640.0f, kTol);
    // Root space has its origin at the centre, so pixel (0, 0) is the corner at minus half the
    // size; y grows in the same direction in both spaces.
    const glm::vec2 corner = root->ScreenToRoot({0, 0});
    EXPECT_NEAR(corner.x, -320.0f * 16.0f / 9.0f, kTol);
    EXPECT_NEAR(corner.y, -320.0f, kTol);
    // 640 units over 720 pixels make 8/9 unit per pixel: 112.5 * 8/9 = 100 and 56.25 * 8/9 = 50.
    const glm::vec2 p = root->ScreenToRoot({752.5f, 416.25f});  // 112.5 and 56.25 pixels off centre
    EXPECT_NEAR(p.x, 100.0f, kTol);
    EXPECT_NEAR(p.y, 50.0f, kTol);
    // No frame is run here: the root answers with the new screen size at once.
    SetScreenSize(960, 640);
    EXPECT_NEAR(root->size().x, 960.0f, kTol);
    EXPECT_NEAR(root->unitsPerPixel(), 1.0f, kTol);
}

TEST_F(WidgetTest, AnchorsFollowTheScreenSize) {
    struct Case {
        AnchorSide side;
        glm::vec2 offset;
        glm::vec2 at1280x720;
        glm::vec2 at960x640;
    };
    const float w = 320.0f * 16.0f / 9.0f;  // half width at 16:9
    // The expected position is the anchored edge or centre plus the offset. TopRight at 1280x720
    // is x 568.9 - 20 = 548.9 and y 320 - 20 = 300; at 960x640 the half width is 480, so x becomes
    // 460 and y stays.
    const Case cases[] = {
        {AnchorSide::TopRight, {-20, -20}, {w - 20, 300}, {460, 300}},
        {AnchorSide::BottomLeft, {20, 20}, {-w + 20, -300}, {-460, -300}},
        {AnchorSide::Left, {10, 5}, {-w + 10, 5}, {-470, 5}},
        {AnchorSide::Top, {0, -40}, {0, 280}, {0, 280}},
        {AnchorSide::Bottom, {0, 0}, {0, -320}, {0, -320}},
        {AnchorSide::Right, {0, 0}, {w, 0}, {480, 0}},
        {AnchorSide::Center, {7, -3}, {7, -3}, {7, -3}},
    };
    std::vector<SceneObject*> marks;
    for (const Case& c : cases) {
        SceneObject* obj = Make("mark", {0, 0});
        obj->transform().SetLocalPosition({0, 0, 5});
        Anchor* a = obj->AddComponent<Anchor>();
        a->side = c.side;
        a->pixelOffset = c.offset;
        marks.push_back(obj);
    }
    runtime.RunFrame(0.02f);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const glm::vec3 p = marks[i]->transform().localPosition();
        EXPECT_NEAR(p.x, cases[i].at1280x720.x, kTol) << i;
        EXPECT_NEAR(p.y, cases[i].at1280x720.y, kTol) << i;
        EXPECT_NEAR(p.z, 5.0f, kTol) << i;  // depth kept
    }
    SetScreenSize(960, 640);
    runtime.RunFrame(0.02f);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const glm::vec3 p = marks[i]->transform().localPosition();
        EXPECT_NEAR(p.x, cases[i].at960x640.x, kTol) << i;
        EXPECT_NEAR(p.y, cases[i].at960x640.y, kTol) << i;
    }
}

TEST_F(WidgetTest, AnchorOutsideAUIRootLogsOnceAndStays) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    SceneObject* loose = runtime.CreateObject("loose");
    loose->transform().SetPosition({1, 2, 3});
    loose->AddComponent<Anchor>()->side = AnchorSide::TopLeft;
    runtime.RunFrame(0.02f);
    runtime.RunFrame(0.02f);
    EXPECT_EQ(loose->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(WidgetTest, AlphaIsMultipliedDownTheHierarchy) {
    SceneObject* panel = Make("panel", {0, 0});
    Widget* panelWidget = panel->AddComponent<Widget>();
    panelWidget->alpha = 0.5f;
    SceneObject* plain = Make("plain", {0, 0}, panel);  // no widget: passes alpha through
    Sprite* star = Make("star", {0, 0}, plain)->AddComponent<Sprite>();
    star->alpha = 0.4f;
    star->color = {1, 1, 1, 0.5f};
    // 0.5 from the panel times 0.4 of its own, with the plain object between them changing
    // nothing; the colour's alpha counts only in drawColor, 0.2 * 0.5 = 0.1.
    EXPECT_NEAR(star->finalAlpha(), 0.2f, 1e-6f);
    EXPECT_NEAR(star->drawColor().a, 0.1f, 1e-6f);  // colour alpha times final alpha
    panelWidget->alpha = 1.0f;
    EXPECT_NEAR(star->finalAlpha(), 0.4f, 1e-6f);
    EXPECT_NEAR(panelWidget->finalAlpha(), 1.0f, 1e-6f);
}

TEST_F(WidgetTest, KeyedLabelFollowsALanguageChangeAtOnce) {
    Label* label = Make("soundLabel", {0, 0})->AddComponent<Label>();
    label->SetKey("k_soundOn");
    EXPECT_EQ(label->text(), "Sound: On");
    Localization::Current().SetLanguage("Chinese1");
    EXPECT_EQ(label->text(), "音效：開");

    // Hidden, it misses the change; shown again it catches up.
    label->object().SetActive(false);
    Localization::Current().SetLanguage("Chinese2");
    EXPECT_EQ(label->text(), "音效：開");
    label->object().SetActive(true);
    EXPECT_EQ(label->text(), "音效：开");

    // A plain text drops the key and stays put.
    label->SetText("42");
    Localization::Current().SetLanguage("English");
    EXPECT_EQ(label->text(), "42");
    EXPECT_TRUE(label->key().empty());
}

TEST_F(WidgetTest, KeyedLabelWithAMissingKeyShowsTheKey) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    Label* a = Make("a", {0, 0})->AddComponent<Label>();
    Label* b = Make("b", {0, 0})->AddComponent<Label>();
    a->SetKey("k_nowhere");
    b->SetKey("k_nowhere");
    Localization::Current().SetLanguage("Chinese1");
    EXPECT_EQ(a->text(), "k_nowhere");
    EXPECT_EQ(b->text(), "k_nowhere");
    // Two labels and a language switch still give one line, because the shared table logs once per
    // key and not once per label.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(WidgetTest, DestroyedLabelNoLongerListens) {
    Label* label = Make("gone", {0, 0})->AddComponent<Label>();
    label->SetKey("k_soundOn");
    label->object().Destroy();
    // The frame lets the destruction finish, so that the label is really gone before the language
    // changes.
    runtime.RunFrame(0.02f);
    Localization::Current().SetLanguage("Chinese2");  // must not touch the freed label (asan)
    SUCCEED();
}

TEST_F(WidgetTest, DisabledButtonLookAndNormalSprite) {
    std::vector<std::string> clicks;
    Button* b = MakeButton("option", {0, 0}, {100, 40}, 0, clicks);
    Sprite* face = b->object().GetComponent<Sprite>();
    EXPECT_EQ(b->normalSprite(), "option-face");  // taken from the sprite
    EXPECT_EQ(face->tint, glm::vec4(1.0f));
    b->SetIsEnabled(false);
    EXPECT_EQ(face->tint, b->disabledColor);
    EXPECT_FALSE(b->TakesPresses());
    // Changing the normal sprite of a disabled button shows on the face at once; the tint, not the
    // sprite, marks it as disabled.
    b->SetNormalSprite("SelectButton-2.jpg");
    EXPECT_EQ(face->spriteName, "SelectButton-2.jpg");
    b->SetIsEnabled(true);
    EXPECT_EQ(face->tint, glm::vec4(1.0f));
    b->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"option"}));
}

TEST_F(WidgetTest, PressesGoToTheTopmostButtonThatTakesThem) {
    // Three overlapping buttons around the centre; "top" has the highest depth, "middle" ties
    // with "bottom" but was made later, so it lies above it.
    std::vector<std::string> clicks;
    Button* bottom = MakeButton("bottom", {0, 0}, {300, 300}, 1, clicks);
    Button* middle = MakeButton("middle", {0, 0}, {200, 200}, 1, clicks);
    Button* top = MakeButton("top", {0, 0}, {100, 100}, 5, clicks);
    UIInput input;
    auto tap = [&](glm::vec2 rootPoint) {
        const bool taken = input.Press(0, PixelOf(rootPoint));
        input.Release(0, PixelOf(rootPoint));
        return taken;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec2 at;
        const char* expected;
    };
    // The steps run in order and their changes add up, so moving one can alter the results of
    // others. The points follow from the half sizes 50, 100 and 150: x = 80 lies outside top but
    // inside middle, and (120, 120) only inside bottom.
    const Step steps[] = {
        {"all enabled", [] {}, {0, 0}, "top"},
        {"outside top", [] {}, {80, 0}, "middle"},
        {"outside middle", [] {}, {120, 120}, "bottom"},
        {"top disabled: lets the press through", [&] { top->SetIsEnabled(false); }, {0, 0}, "middle"},
        {"middle's component off", [&] { middle->SetEnabled(false); }, {0, 0}, "bottom"},
        {"middle back, top hidden",
         [&] {
             // Top is enabled again before it is hidden, so being inactive is all that keeps it
             // from taking the press.
             middle->SetEnabled(true);
             top->SetIsEnabled(true);
             top->object().SetActive(false);
         },
         {0, 0},
         "middle"},
        {"bottom above all by depth", [&] { bottom->target()->depth = 9; }, {0, 0}, "bottom"},
    };
    for (const Step& s : steps) {
        clicks.clear();
        s.change();
        EXPECT_TRUE(tap(s.at)) << s.what;
        EXPECT_EQ(clicks, (std::vector<std::string>{s.expected})) << s.what;
    }
    clicks.clear();
    // x = 400 is past the widest button's edge at 150 but still on the screen, whose half width is
    // about 569 units.
    EXPECT_FALSE(tap({400, 0}));  // nothing there: the game keeps the touch
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    std::vector<std::string> clicks;
    Button* left = MakeButton("left", {-100, 0}, {100, 100}, 0, clicks);
    MakeButton("right", {100, 0}, {100, 100}, 0, clicks);
    UIInput input;
    // Press left, slide to right, release: taken, no click.
    EXPECT_TRUE(input.Press(1, PixelOf({-100, 0})));
    EXPECT_TRUE(input.IsPressTaken(1));
    // Release reports whether this finger's press was taken, not whether the release hit the
    // pressed button.
    EXPECT_TRUE(input.Release(1, PixelOf({100, 0})));
    // Press on empty space, release on a button: not taken, no click.
    EXPECT_FALSE(input.Press(1, PixelOf({0, 200})));
    EXPECT_FALSE(input.Release(1, PixelOf({100, 0})));
    // Disabled between press and release: no click.
    EXPECT_TRUE(input.Press(2, PixelOf({-100, 0})));
    left->SetIsEnabled(false);
    EXPECT_TRUE(input.Release(2, PixelOf({-100, 0})));
    EXPECT_TRUE(clicks.empty());
    // Two fingers at once, each on its own button.
    left->SetIsEnabled(true);
    EXPECT_TRUE(input.Press(3, PixelOf({-100, 0})));
    EXPECT_TRUE(input.Press(4, PixelOf({100, 0})));
    // The right finger lifts first, so right is recorded first: clicks follow the order of
    // releases, and each id keeps its own pressed button.
    input.Release(4, PixelOf({100, 0}));
    input.Release(3, PixelOf({-100, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
    // A cancelled press clicks nothing; a release with no press is ignored.
    clicks.clear();
    input.Press(5, PixelOf({-100, 0}));
    // Cancel forgets the press, so the release that follows is handled like one that had no press
    // and returns false.
    input.Cancel(5);
    EXPECT_FALSE(input.Release(5, PixelOf({-100, 0})));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetTest, ButtonDestroyedDuringAPressIsNotClicked) {
    std::vector<std::string> clicks;
    Button* b = MakeButton("doomed", {0, 0}, {100, 100}, 0, clicks);
    MakeButton("beneath", {0, 0}, {300, 300}, -1, clicks);
    UIInput input;
    EXPECT_TRUE(input.Press(0, PixelOf({0, 0})));
    b->object().Destroy();
    runtime.RunFrame(0.02f);
    EXPECT_TRUE(input.Release(0, PixelOf({0, 0})));  // lands on "beneath", which was not pressed
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetTest, HitAreaFollowsScaleAndRotationOfTheChain) {
    std::vector<std::string> clicks;
    SceneObject* group = Make("group", {200, 0});
    group->transform().SetLocalScale({2, 0.5f, 1});
    // The child's offset and size pass through the group's scale: centre x 200 + 10 * 2 = 220,
    // half width 50 * 2 = 100, half height 50 * 0.5 = 25.
    MakeButton("wide", {10, 0}, {100, 100}, 0, clicks, group);  // spans x 120..320, y -25..25 in root space
    UIInput input;
    auto tapAt = [&](glm::vec2 p) {
        bool t = input.Press(0, PixelOf(p));
        input.Release(0, PixelOf(p));
        return t;
    };
    EXPECT_TRUE(tapAt({125, 0}));
    EXPECT_TRUE(tapAt({315, 20}));
    EXPECT_FALSE(tapAt({115, 0}));
    EXPECT_FALSE(tapAt({200, 30}));
    // The turn comes after the scale, so the scaled offset (20, 0) becomes (0, 20) and the 200 x
    // 50 area stands upright.
    group->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Turned a quarter about z (+x to +y): centre (200, 20), spanning x 175..225, y -80..120.
    EXPECT_TRUE(tapAt({200, 20 + 95}));
    // This point was inside the area before the turn, as y 20 is below 25, and now lies past the
    // right edge at 225.
    EXPECT_FALSE(tapAt({230, 20}));
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(WidgetTest, PressStormIsCappedWithOneLogLine) {
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    std::vector<std::string> clicks;
    MakeButton("b", {0, 0}, {100, 100}, 0, clicks);
    UIInput input;
    // A thousand fingers press and none is released; the refused presses share one log line, and
    // the cap has to be below 1000 for the test to reach it.
    for (int id = 0; id < 1000; ++id) input.Press(id, PixelOf({0, 0}));
    EXPECT_EQ(input.pressesHeld(), UIInput::kMaxPresses);
    EXPECT_EQ(lines.size(), 1u);
    // Refused ids were never held, so their releases click nothing, while each held one clicks the
    // same button once.
    for (int id = 0; id < 1000; ++id) input.Release(id, PixelOf({0, 0}));
    EXPECT_EQ(input.pressesHeld(), 0u);
    EXPECT_EQ(clicks.size(), UIInput::kMaxPresses);
}

}  // namespace
}  // namespace platform
